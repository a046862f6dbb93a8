/*
 * Fills the shared ExpeditionState from one stored record and hands the result to the output for
 * saving. The purse is copied in first, because later steps read the party size, stage number and
 * takings from it. Floors are built before heroes, since a hero loaded in mid-fight changes a
 * monster that must already stand there, and takings are settled only once the floors show what
 * was won. Floors, heroes, monsters and item places are counted from 1 throughout.
 */
#include "expedition/model/ExpeditionSetup.h"

#include <algorithm>
#include <vector>

#include "data/Limits.h"
#include "data/Main2.h"
#include "expedition/model/FightRule.h"

namespace {

constexpr int zemoMax = Limits::zemoMax;
constexpr int yushaMax = Limits::yushaMax;

using E = ExpeditionEvent;
using Yusha = ExpeditionState::Yusha;
using Mons = ExpeditionState::Mons;
using Floor = ExpeditionState::Floor;

}  // namespace

ExpeditionSetup::ExpeditionSetup(const GameTables& tables, GameRandom& random,
                                 ExpeditionRules& rules, ExpeditionState& state,
                                 ExpeditionOutput& out)
    : tables_(tables), random_(random), rules_(rules), s_(state), out_(out) {}

bool ExpeditionSetup::partyIsSound(const ExpeditionRecord& stored, bool resumed) const {
  // The party size is checked first because it bounds the loop over the hero records.
  const int n = stored.purse.yushaNum;
  if (n < 1 || n > yushaMax) return false;
  for (int slot = 1; slot <= n; ++slot) {
    const HeroRecord& h = stored.heroes[slot];
    if (h.murabitoNo < 1 || h.murabitoNo > 22 || h.soubiNo < 1 || h.soubiNo > 30 ||
        h.soubiRank < 0 || h.soubiRank > 60 || h.murabitoLv < 1 || h.murabitoLv > 99) {
      return false;
    }
    // A new expedition never loads the stored floor number, so a stale one is no reason to refuse
    // the party. On resuming it becomes an index into the floors.
    if (resumed && (h.zemoNo < 0 || h.zemoNo > zemoMax)) return false;
  }
  if (resumed) {
    for (int f = 1; f <= zemoMax; ++f) {
      for (int i = 1; i <= 4; ++i) {
        // Kind 0 is an empty place and passes.
        const int kind = stored.floors[f].itemNo[i];
        if (kind < 0 || kind > 12) return false;
      }
    }
  }
  return true;
}

// Only the takings, the party size and the flag are cleared; the purse's other values, such as
// ishi and item, stay as build copied them.
void ExpeditionSetup::leaveForCastle() {
  s_.purse.yushaNum = 0;
  s_.purse.bokenStat = 0;
  s_.purse.kakutokuPoint = 0;
  s_.purse.kakutokuIshi = {};
  s_.purse.kakutokuItem = {};
  s_.phase = toCastle;
  s_.result.ending = noHero;
  out_.writeEnd(s_);
  out_.emit(E::Stored{0});
  out_.emit(E::ToCastle{});
}

bool ExpeditionSetup::build(const ExpeditionRecord& stored, int level) {
  s_.purse = stored.purse;
  // Read before anything below changes bokenStat, which ends up as 1 for a new expedition too.
  const bool resumed = s_.purse.bokenStat == 1;
  // With no party, or a party whose stores do not hold a hero the game could
  // have made, nothing is built: the player goes back to the castle with the
  // expedition's keys zeroed.
  if (!partyIsSound(stored, resumed)) {
    leaveForCastle();
    return false;
  }
  // Stores found not to belong together are not resumed: nothing they show
  // won is paid, and the expedition is ended as abandoned.
  const bool disagree = resumed && !stored.storesAgree;
  if (resumed) {
    // The stored stage overrides the level argument and must lie in 1 to 10, as it indexes the
    // monster tables. A stored 11 falls back to 1, whereas a new expedition asked for level 11 is
    // clamped to 10.
    s_.level =
        s_.purse.selectStageNo >= 1 && s_.purse.selectStageNo <= 10 ? s_.purse.selectStageNo : 1;
  }
  if (resumed && !disagree) {
    s_.resumePrompt = true;
    s_.phase = prompt;
    out_.banner(E::resumePrompt, true);
  } else if (!resumed) {
    s_.level = std::clamp(level, 1, 10);
  }
  s_.result.level = s_.level;
  buildFloors(stored, resumed);
  buildRows(stored, resumed);
  s_.purse.selectStageNo = s_.level;
  if (disagree) return true;
  // Settled before the writes below, so that the purse they store already includes what is paid
  // here.
  if (resumed) settleTakings();
  s_.purse.bokenStat = 1;
  // The floors and the heroes reach the stores before the flag that says an
  // expedition is under way.
  out_.writeFloors(s_);
  for (int slot = 1; slot <= yushaMax; ++slot) out_.writeHero(s_, slot);
  out_.writeSave(s_);
  setupReached();
  if (s_.purse.boken_sokudo == 1) s_.speedFlg = 1;
  return false;
}

void ExpeditionSetup::buildFloors(const ExpeditionRecord& stored, bool resumed) {
  const std::vector<int> drawList = Main2::getItemDrawList(tables_, s_.level);
  // Entry 0 of the list is never drawn. An empty list gives -1, which the test before the draw
  // turns into no item.
  const int entries = static_cast<int>(drawList.size()) - 1;
  for (int f = 1; f <= zemoMax; ++f) {
    Floor& fl = s_.floors[f];
    // Divides by 18 rounding up: 100 points give 117 / 18 = 6.
    fl.coinPoint = (tables_.monsPointArray[s_.level][f] + 17) / 18;
    const bool even = f % 2 == 0;
    for (int k = 1; k <= 3; ++k) {
      // Even floors are walked to the right and odd ones to the left, so slots 1 to 3 take places
      // 2, 3, 4 or 3, 2, 1 to stay in walking order. The shift of 30 moves each one towards the
      // side the hero comes from.
      fl.mons[k].x = even ? monsPlaceX[k + 1] - 30 : monsPlaceX[4 - k] + 30;
    }
    for (int i = 1; i <= 4; ++i) {
      fl.coinX[i] = even ? coinPlaceX[i + 1] - (i == 4 ? 45 : 30) : coinPlaceX[5 - i] + 30;
    }
    // The fourth place is used only on the last floor, and only when the level played equals
    // now_stage; it holds kind 12.
    const int used = (f == zemoMax && s_.purse.now_stage == s_.level) ? 4 : 3;
    for (int i = 1; i <= used; ++i) {
      if (resumed) {
        const int kind = i == 4 ? 12 : stored.floors[f].itemNo[i];
        if (kind > 0) {
          fl.coinDiv[i] = kind;
          fl.coinStat[i] = stored.floors[f].itemStat[i];
        }
      } else {
        int kind = 0;
        // An item appears with 18 chances in 30. Place 4 makes these draws as well before its kind
        // is overwritten, so skipping them would shift the random sequence for whatever is drawn
        // next.
        if (random_.range(1, 30) <= 18 && entries > 0) kind = drawList[random_.range(1, entries)];
        if (i == 4) kind = 12;
        if (kind > 0) {
          fl.coinDiv[i] = kind;
          fl.coinStat[i] = 1;
        }
      }
    }
    for (int i = 1; i <= 4; ++i) fl.coinShown[i] = fl.coinStat[i] == 1;

    const int hp = tables_.monsHPArray[s_.level][f];
    const int point = tables_.monsPointArray[s_.level][f];
    for (int k = 1; k <= 3; ++k) {
      Mons& m = fl.mons[k];
      if (f == zemoMax && k == 3) {
        // With 200 HP and 100 points in the tables, the boss gets 1000 and 500.
        m.hp_max = FightRule::bossHp(hp);
        m.bossFlg = 1;
        m.point = FightRule::bossPoint(point);
      } else {
        m.hp_max = hp;
        m.point = point;
      }
      m.hp_now = m.hp_max;
      if (resumed) {
        if (stored.floors[f].monsStat[k] == 1) {
          m.stat = 1;
          m.frame = monsRestFrame;
        }
        const int left = stored.floors[f].monsHp[k];
        // Stored HP counts only when strictly between 0 and the maximum. For a maximum of 200, a
        // stored 50 is kept, while 0 or 250 leaves the monster at full HP; being beaten is decided
        // by monsStat alone.
        if (left > 0 && left < m.hp_max) m.hp_now = left;
      }
      m.shown = m.stat == 0;
    }
  }
}

void ExpeditionSetup::buildRows(const ExpeditionRecord& stored, bool resumed) {
  for (int slot = 1; slot <= yushaMax; ++slot) {
    Yusha& y = s_.yusha[slot];
    y = Yusha{};
    y.listNo = slot;
    if (s_.purse.yushaNum < slot) {
      y.stat = 9;
      continue;
    }
    const HeroRecord& s = stored.heroes[slot];
    y.stat = s.stat;
    y.murabitoNo = s.murabitoNo;
    y.murabitoLv = s.murabitoLv;
    y.soubiNo = s.soubiNo;
    y.soubiRank = s.soubiRank;
    // A new expedition's heroes all wait at the castle, whatever an earlier
    // one left in their stores.
    if (!resumed || (y.stat != 1 && y.stat != 2)) y.stat = 0;
    y.hp_max = tables_.yushaHP(y.murabitoLv, y.soubiNo, y.soubiRank);
    y.hp_now = y.hp_max;
  }
  if (!resumed) return;
  for (int slot = 1; slot <= s_.purse.yushaNum; ++slot) {
    Yusha& y = s_.yusha[slot];
    // Fallen heroes are loaded and counted too; those still waiting are not.
    if (y.stat != 1 && y.stat != 2) continue;
    loadYusha(y, stored.heroes[slot]);
    ++s_.startYushaNum;
    s_.startYushaArray.push_back(slot);
  }
  // The hero furthest along comes first, and ties keep slot order: totalX of 300, 500, 300 gives
  // slots 2, 1, 3.
  std::stable_sort(s_.startYushaArray.begin(), s_.startYushaArray.end(),
                   [this](int a, int b) { return s_.yusha[a].totalX > s_.yusha[b].totalX; });
  rules_.del_kasanariCheck();
}

void ExpeditionSetup::loadYusha(ExpeditionState::Yusha& y, const HeroRecord& s) {
  y.zemoNo = s.zemoNo;
  for (int k = 1; k <= 3; ++k) y.monsFlg[k] = s.monsFlg[k] == 1 ? 1 : 0;
  // Ends as the highest floor held by any loaded hero, which setupReached uses to open the floors.
  s_.toutatuZemoNo = std::max(s_.toutatuZemoNo, y.zemoNo);
  y.totalX = s.totalX;
  y.x = s.x;
  y.y = y.zemoNo == 0 ? castleY : floorY;
  if (y.zemoNo != 0 && y.x == castleEndX) y.x = floorEndX;
  if (y.zemoNo % 2 == 0) {
    y.muki = 1;
    y.endX = y.zemoNo == 0 ? castleEndX : floorEndX;
  } else {
    y.muki = 2;
    y.endX = -floorEndX;
  }
  // A stored x off the section (never written by the game) is put back onto it.
  const int lo = y.zemoNo == 0 ? castleStartX : -floorEndX;
  const int hi = y.zemoNo == 0 ? castleEndX : floorEndX;
  y.x = std::clamp(y.x, lo, hi);
  // A stored maximum replaces the one computed in buildRows, and must do so before the current HP
  // is clamped to it. With a stored maximum of 150, a stored 200 becomes 150.
  if (s.hp_max > 0) y.hp_max = s.hp_max;
  y.hp_now = std::clamp(s.hp_now, 0, y.hp_max);
  // The castle grounds have no monsters, so a fight needs a floor of 1 or more and a slot from 1
  // to 3.
  y.monsVsFlg = s.monsVsFlg >= 1 && s.monsVsFlg <= 3 && y.zemoNo >= 1 ? s.monsVsFlg : 0;
  y.moveDotti = s.moveDotti == 0 ? 0 : 1;
  y.doPing = s.doPing == 1 ? 1 : 0;
  if (y.stat == 2) {
    y.monsVsFlg = 0;
    y.doPing = 0;
  }
  if (y.monsVsFlg > 0) {
    Mons& m = s_.floors[y.zemoNo].mons[y.monsVsFlg];
    if (m.stat != 0) {
      // The monster's defeat reached the floor store after this hero's last
      // save: the fight is over, and the monster stays down.
      y.monsFlg[y.monsVsFlg] = 1;
      y.monsVsFlg = 0;
    } else {
      // The hero's record of the monster's HP replaces the floor's. If two heroes fight the same
      // monster, the higher slot is loaded later and its value stands.
      m.hp_now = std::clamp(s.mons_hp_now, 0, m.hp_max);
      m.stat = 0;
      m.shown = true;
      m.frame = 1;
    }
  }
}

// Rewards whose mark (a monster down, a place taken) reached the floor store
// while the takings in the save store did not yet hold them are paid now, so
// that a kill at any instant loses nothing and pays nothing twice.
void ExpeditionSetup::settleTakings() {
  std::array<int, 4> stones{};
  std::array<int, 3> items{};
  int gold = 0;
  for (int f = 1; f <= zemoMax; ++f) {
    const Floor& fl = s_.floors[f];
    for (int i = 1; i <= 3; ++i) {
      const int kind = fl.coinDiv[i];
      // Only taken places count, and kind 12 is neither an item nor a stone.
      if (fl.coinStat[i] != 9 || kind < 1 || kind > 11) continue;
      if (kind <= 2) {
        ++items[kind];
      } else {
        // Kind 7 gives stone (7 - 3) / 3 + 1 = 2 and, with remainder 1, an amount of 5.
        const StoneWin win = stoneOf(kind);
        stones[win.stone] += win.amount;
      }
    }
    for (int k = 1; k <= 3; ++k) {
      if (fl.mons[k].stat != 0) gold += fl.mons[k].point;
    }
  }
  for (int s = 1; s <= 3; ++s) {
    // If the floors show 6 of a stone and the takings hold 5, one is paid. Raising both the owned
    // count and the takings means a second resume finds nothing missing; a surplus in the takings
    // is left alone.
    const int missing = stones[s] - s_.purse.kakutokuIshi[s];
    if (missing > 0) {
      s_.purse.ishi[s] += missing;
      s_.purse.kakutokuIshi[s] += missing;
    }
  }
  for (int n = 1; n <= 2; ++n) {
    const int missing = items[n] - s_.purse.kakutokuItem[n];
    if (missing > 0) {
      s_.purse.item[n] += missing;
      s_.purse.kakutokuItem[n] += missing;
    }
  }
  if (gold > s_.purse.kakutokuPoint) rules_.addMoney(gold - s_.purse.kakutokuPoint);
}

// With floor 3 reached, floors 1 to 3 are uncovered and the monsters on 4 to 10 are hidden. A new
// expedition has reached floor 0, so all of them stay covered.
void ExpeditionSetup::setupReached() {
  for (int f = 1; f <= zemoMax; ++f) {
    Floor& fl = s_.floors[f];
    if (f <= s_.toutatuZemoNo) {
      fl.covered = false;
      fl.coverAlpha = 0;
    } else {
      for (int k = 1; k <= 3; ++k) fl.mons[k].shown = false;
      for (int i = 1; i <= 3; ++i) fl.coinShown[i] = false;
    }
  }
}
