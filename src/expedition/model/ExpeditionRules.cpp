/*
 * Moves an expedition on by one tick. advanceClips() runs the monster clips and hero blinks;
 * walk() then sends heroes out and gives each a heroStep, in which the hero fights, stops at a
 * monster, picks things up, walks or changes floor. The steps work on the shared state s_ and
 * report through out_, mostly raising flags that walk() turns into sounds and store writes once
 * the heroes have moved. startYushaArray runs from the front hero back, so a hero measures its gap
 * to one that has already moved this tick.
 */
#include "expedition/model/ExpeditionRules.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <limits>

#include "data/Limits.h"
#include "data/Pro.h"
#include "expedition/model/FightRule.h"

namespace {

constexpr int maxPoint = Limits::maxPoint;
constexpr int zemoMax = Limits::zemoMax;
constexpr int yushaMax = Limits::yushaMax;

using E = ExpeditionEvent;
using Yusha = ExpeditionState::Yusha;
using Mons = ExpeditionState::Mons;
using Floor = ExpeditionState::Floor;

}  // namespace

ExpeditionRules::ExpeditionRules(const GameTables& tables, GameRandom& random, bool keepsWrites)
    : tables_(tables), random_(random), out_(keepsWrites) {}

void ExpeditionRules::advanceClips() {
  // Floor by floor, slot by slot: the bits' order.
  for (std::uint64_t left = s_.playingMons; left != 0; left &= left - 1) {
    // A bit is 4 * floor + monster, so bit 14 is floor 3, monster 2. The loop clears bits in its
    // own copy, which lets stopMons change playingMons meanwhile.
    const int bit = std::countr_zero(left);
    const int f = bit / 4;
    const int k = bit % 4;
    Mons& m = s_.floors[f].mons[k];
    ++m.frame;
    // A strike's blink ends on this frame. A beaten monster's clip starts from it, so the
    // increment above has already carried it past this test and it runs on to monsGoneFrame.
    if (m.frame == monsRestFrame) {
      stopMons(f, k);
    } else if (m.frame >= monsGoneFrame) {
      m.frame = monsGoneFrame;
      stopMons(f, k);
      m.shown = false;
      m.stat = 2;
      out_.emit(E::MonsGone{.floor = f, .mons = k});
    }
  }
  for (int slot = 1; slot <= yushaMax; ++slot) {
    Yusha& y = s_.yusha[slot];
    // A strike sets blinkFrame to 2; it then counts up to 5 and rests there.
    if (y.blinkFrame > 1 && y.blinkFrame < 5) ++y.blinkFrame;
  }
}

// The tick's walking and fighting: the periodic save, the departures, each
// hero's step front first, then the tick's sounds and writes.
void ExpeditionRules::walk() {
  s_.floorSaveFlg = 0;
  s_.heroSaveFlg = false;
  s_.rewardFlg = false;
  s_.gekihaSoundFlg = 0;
  s_.delSoundFlg = 0;
  // A request still standing from before this tick is written first; one raised below is met at
  // the end of the same tick.
  if (s_.soSaveFlg == 1) {
    s_.soSaveFlg = 0;
    out_.writeSave(s_);
  }
  if (++s_.soSaveCnt >= soSavePeriod) {
    s_.soSaveCnt = 0;
    s_.soSaveFlg = 1;
  }
  departure();
  for (std::size_t i = 0; i < s_.startYushaArray.size(); ++i) {
    // A clear ends the tick at once, skipping the sounds and writes below; floorChange has by then
    // written the floors and purse itself where needed.
    if (heroStep(i)) return;
  }
  if (s_.gekihaSoundFlg == 1) out_.sound(E::gekihaSound);
  if (s_.delSoundFlg == 1) out_.sound(E::delSound);
  // A monster's defeat is marked on the floor first and its gold follows in
  // the same tick; a resume pays whatever the floor shows won but the
  // takings lack (see ExpeditionSetup::settleTakings).
  if (s_.floorSaveFlg == 1) out_.writeFloors(s_);
  if (s_.rewardFlg) s_.soSaveFlg = 1;
  if (s_.heroSaveFlg) out_.writeHeroesOut(s_);
  if (s_.soSaveFlg == 1) {
    s_.soSaveFlg = 0;
    out_.writeSave(s_);
  }
}

// At most one hero leaves per tick, in slot order, and the next waits until the latest has walked
// more than departureDistance. The first branch also keeps slot 0, which is no hero, from being
// looked up.
void ExpeditionRules::departure() {
  if (s_.startYushaNum == 0 && s_.purse.yushaNum > 0) {
    startYusha(1);
  } else if (s_.startYushaNum < s_.purse.yushaNum &&
             s_.yusha[s_.startYushaNum].totalX > departureDistance) {
    startYusha(s_.startYushaNum + 1);
  }
}

void ExpeditionRules::startYusha(int slot) {
  s_.startYushaNum = slot;
  Yusha& y = s_.yusha[slot];
  y.stat = 1;
  y.hp_max = tables_.yushaHP(y.murabitoLv, y.soubiNo, y.soubiRank);
  y.hp_now = y.hp_max;
  y.zemoNo = 0;
  y.y = castleY;
  y.x = castleStartX;
  y.endX = castleEndX;
  y.totalX = 0;
  y.muki = 1;
  y.alpha = fadeTicks;
  // Added at the end, behind the heroes already out, which keeps the array in front-to-back order.
  s_.startYushaArray.push_back(slot);
  s_.heroSaveFlg = true;
  out_.emit(E::SetOut{slot});
}

// Returning false means only that this hero is done for the tick, whether it walked, fought,
// waited or lies fallen.
bool ExpeditionRules::heroStep(std::size_t i) {
  Yusha& y = s_.yusha[s_.startYushaArray[i]];
  if (y.stat == 2) return false;
  yushaPlayLoop(y);
  // Tested again because the fight inside yushaPlayLoop may just have felled this hero.
  if (y.stat == 2) return false;
  if (y.zemoNo >= 1 && y.zemoIdouCHu == 0) {
    if (y.monsVsFlg != 0) return false;
    // scanX remembers the nearest point of interest, so the search is skipped until the hero gets
    // there: facing right with scanX 120, x 100 skips it and x 120 runs it. A different floor
    // number makes the memory void. While meetMons holds the hero, scanX is not moved on, so the
    // search runs again next tick.
    const bool before = y.scanFloor == y.zemoNo && (y.muki == 1 ? y.x < y.scanX : y.x > y.scanX);
    if (!before) {
      // Monsters come before pickups: a hero pulled back to a contact point must not also take
      // something lying beyond it.
      if (meetMons(y)) return false;
      pickups(y);
      nextScan(y);
    }
  }
  const Yusha* ahead = i > 0 ? &s_.yusha[s_.startYushaArray[i - 1]] : nullptr;
  // Only the hero directly ahead holds this one back, and only while it stands; a fallen hero can
  // be passed.
  const bool held = ahead != nullptr && ahead->stat == 1;
  // Being held returns before floorChange is reached, so a fade between floors pauses too.
  if (held && y.totalX + queueGap > ahead->totalX) return false;
  int step = s_.speedFlg == 1 ? stepFast : stepNormal;
  if (held) {
    // Closes up to exactly queueGap. If that were 60, a hero at 400 behind one at 465 could step 5
    // at most.
    const int gap = ahead->totalX - y.totalX - queueGap;
    if (gap < step) step = gap;
    if (step <= 0) return false;
  }
  // Cuts the step to land exactly on endX, since the section's end is tested by equality below: x
  // 297, endX 300 and step 5 give 3.
  if (y.muki == 1) {
    if (y.x + step > y.endX) step = y.endX - y.x;
  } else {
    if (y.x - step < y.endX) step = y.x - y.endX;
  }
  if (y.zemoIdouCHu == 0) {
    const int value = y.muki == 1 ? step : -step;
    y.x += value;
    // Distance counts up in both directions, so heroes on floors walked opposite ways can still be
    // compared for the queue.
    y.totalX += std::abs(value);
    if (y.x != y.endX) return false;
  }
  return floorChange(y);
}

bool ExpeditionRules::meetMons(ExpeditionState::Yusha& y) {
  const Floor& fl = s_.floors[y.zemoNo];
  int met = 0;
  bool engage = false;
  for (int k = 1; k <= 3; ++k) {
    const Mons& m = fl.mons[k];
    if (y.monsFlg[k] != 0 || !m.shown || m.stat != 0) continue;
    const int point = y.muki == 1 ? m.x - contactDistance : m.x + contactDistance;
    const bool reached = y.muki == 1 ? point <= y.x : point >= y.x;
    if (!reached) continue;
    met = k;
    // Takes the overshoot back: facing right with the contact point at 200, a hero at 203 returns
    // to 200 and loses 3 from totalX. As x moves back, a later monster counts only if its contact
    // point is no farther along.
    y.totalX -= std::abs(y.x - point);
    y.x = point;
    // A monster another hero is fighting is not engaged a second time:
    // this hero waits at its contact point until that fight is over.
    engage = true;
    for (int other : s_.startYushaArray) {
      const Yusha& o = s_.yusha[other];
      if (&o != &y && o.stat == 1 && o.zemoNo == y.zemoNo && o.monsVsFlg == k) engage = false;
    }
  }
  if (met != 0 && engage) {
    y.monsVsFlg = met;
    y.vsCnt = 0;
    y.vsDotti = 0;
    // The shared turn carries over from the last finished blow of any fight: 0 lets the hero
    // strike first, 1 the monster.
    y.moveDotti = s_.moveDotti;
    s_.heroSaveFlg = true;
    out_.emit(E::Contact{.slot = y.listNo, .floor = y.zemoNo, .mons = met});
  }
  // True also for a hero that is only waiting, so heroStep does not walk it past the monster.
  return met != 0;
}

// The nearest contact point or lying place still ahead of the hero.
void ExpeditionRules::nextScan(ExpeditionState::Yusha& y) {
  const Floor& fl = s_.floors[y.zemoNo];
  const bool right = y.muki == 1;
  // With nothing left ahead the limit stays in place, and heroStep skips the search for the rest
  // of the floor.
  int next = right ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
  const auto nearer = [&](int x) { next = right ? std::min(next, x) : std::max(next, x); };
  for (int k = 1; k <= 3; ++k) {
    const Mons& m = fl.mons[k];
    if (y.monsFlg[k] != 0 || !m.shown || m.stat != 0) continue;
    nearer(right ? m.x - contactDistance : m.x + contactDistance);
  }
  for (int i = 1; i <= 3; ++i) {
    if (fl.coinStat[i] == 1) nearer(fl.coinX[i]);
  }
  y.scanFloor = y.zemoNo;
  y.scanX = next;
}

// At the end of a section, or fading between two: the clear on the last
// floor, else the fade out, the move to the next floor and the fade in.
bool ExpeditionRules::floorChange(ExpeditionState::Yusha& y) {
  if (y.zemoNo == zemoMax && y.zemoIdouCHu == 0) {
    s_.clearFlg = 1;
    s_.phase = ending;
    // The tick ends here; what another hero won earlier in it still
    // reaches the stores, mark first.
    if (s_.floorSaveFlg == 1) out_.writeFloors(s_);
    // payTreasure writes the purse itself, gold won earlier in the tick included, so the other
    // branch is needed only when no treasure is due.
    if (s_.level < 10 && s_.purse.takara[s_.level] == 0) {
      payTreasure();
    } else if (s_.rewardFlg) {
      out_.writeSave(s_);
    }
    return true;
  }
  // zemoIdouCHu is 0 while walking, 1 while fading out and 2 while fading in. Leaving 0 runs
  // straight on into the first tick of the fade out; if fadeTicks were 10, the hero would be
  // placed on the 10th tick and arrive on the 20th.
  if (y.zemoIdouCHu == 0) {
    // The flags are indexed by monster number within a floor, so they must not carry over to the
    // next one.
    y.monsFlg = {};
    y.zemoIdouCHu = 1;
    ++y.zemoNo;
    // Even floors are walked rightward and odd ones leftward: floor 3 gives 2, so the hero is
    // placed at floorEndX and heads for -floorEndX.
    y.muki = y.zemoNo % 2 == 0 ? 1 : 2;
    out_.emit(E::FloorChange{.slot = y.listNo, .floor = y.zemoNo});
    if (s_.toutatuZemoNo < y.zemoNo && s_.toutatuZemoNo < zemoMax) reachFloor(y.zemoNo);
  }
  if (y.zemoIdouCHu == 1) {
    if (--y.alpha > 0) return false;
    y.alpha = 0;
    y.zemoIdouCHu = 2;
    y.x = y.muki == 1 ? -floorEndX : floorEndX;
    y.endX = -y.x;
    y.y = floorY;
    s_.heroSaveFlg = true;
    out_.emit(E::Placed{.slot = y.listNo, .floor = y.zemoNo});
    return false;
  }
  ++y.alpha;
  // The cover is that of the deepest floor reached, which need not be the one this hero enters.
  // Any hero's fade in thins it, and the end of that fade removes it.
  Floor& deepest = s_.floors[s_.toutatuZemoNo];
  if (deepest.covered && deepest.coverAlpha > 0) --deepest.coverAlpha;
  if (y.alpha >= fadeTicks) {
    y.alpha = fadeTicks;
    y.zemoIdouCHu = 0;
    if (deepest.covered) {
      deepest.covered = false;
      deepest.coverAlpha = 0;
      out_.emit(E::Uncovered{s_.toutatuZemoNo});
    }
    out_.emit(E::Arrived{.slot = y.listNo, .floor = y.zemoNo});
  }
  return false;
}

// Runs when a hero first gets deeper than any before. Monsters already beaten and places already
// emptied stay hidden.
void ExpeditionRules::reachFloor(int f) {
  s_.toutatuZemoNo = f;
  Floor& fl = s_.floors[f];
  for (int k = 1; k <= 3; ++k) fl.mons[k].shown = fl.mons[k].stat == 0;
  for (int i = 1; i <= 4; ++i) fl.coinShown[i] = fl.coinStat[i] == 1;
  out_.emit(E::FloorReached{f});
}

void ExpeditionRules::playMons(int f, int k) {
  s_.floors[f].mons[k].playing = true;
  // Four bits per floor in 64 leave room for floors 0 to 15. The bit and the playing flag have to
  // change together, as advanceClips looks only at the bits.
  s_.playingMons |= std::uint64_t{1} << (4 * f + k);
}

void ExpeditionRules::stopMons(int f, int k) {
  s_.floors[f].mons[k].playing = false;
  s_.playingMons &= ~(std::uint64_t{1} << (4 * f + k));
}

void ExpeditionRules::yushaPlayLoop(ExpeditionState::Yusha& y) {
  if (y.doPing == 1 && ++y.doPingAniCnt >= doPingPulse) y.doPingAniCnt = 0;
  const int arukuMax = s_.speedFlg == 1 ? arukuMaxFast : arukuMaxNormal;
  if (++y.arukuCnt > arukuMax) {
    y.arukuCnt = 0;
    y.arukuDotti = 1 - y.arukuDotti;
  }
  if (y.monsVsFlg == 0) return;
  const int vsMax = s_.speedFlg == 1 ? vsMaxFast : vsMaxNormal;
  // The counter must exceed vsMax, so a beat of the fight comes every vsMax + 1 ticks: a limit of
  // 9 would mean every 10th. Fast speed changes the wait, not the damage.
  if (++y.vsCnt > vsMax) {
    y.vsCnt = 0;
    fightAction(y);
  }
}

// Plays one beat of a four-beat round, chosen by moveDotti and vsDotti: 0,0 the hero strikes; 0,1
// it draws back and a defeat is settled; 1,0 the monster strikes; 1,1 it draws back and a fall is
// settled. Health therefore reaches 0 one beat before anything comes of it.
void ExpeditionRules::fightAction(ExpeditionState::Yusha& y) {
  const int k = y.monsVsFlg;
  Mons& m = s_.floors[y.zemoNo].mons[k];
  const int toward = y.muki == 1 ? 1 : -1;
  if (y.moveDotti == 0 && y.vsDotti == 0) {
    y.inX = strikeShift * toward;
    y.vsDotti = 1;
    // Only a standing monster takes a strike and blinks.
    if (m.stat != 0) return;
    const int attack = FightRule::heroAttack(y.hp_max, y.doPing == 1);
    const int defence = FightRule::monsDefence(m.hp_max, m.bossFlg == 1);
    const int d = FightRule::get_dameji(attack, defence, random_);
    m.hp_now = std::max(0, m.hp_now - d);
    s_.floorSaveFlg = 1;
    m.frame = monsBlinkFrame;
    playMons(y.zemoNo, k);
    out_.emit(E::HeroStrike{.slot = y.listNo, .floor = y.zemoNo, .mons = k, .damage = d});
    out_.sound(E::kougekiSound);
  } else if (y.moveDotti == 0) {
    y.inX = 0;
    y.vsDotti = 0;
    y.moveDotti = 1;
    s_.moveDotti = 1;
    s_.heroSaveFlg = true;
    // The monster was already beaten by other means, so the hero marks it as passed and walks on
    // without pay.
    if (m.stat != 0) {
      y.monsFlg[k] = 1;
      y.monsVsFlg = 0;
    } else if (m.hp_now <= 0) {
      y.monsFlg[k] = 1;
      // Reported before addMoney so that the defeat stands ahead of its gold in the log.
      out_.emit(E::Beaten{.slot = y.listNo, .floor = y.zemoNo, .mons = k, .point = m.point});
      addMoney(m.point);
      s_.gekihaSoundFlg = 1;
      m.stat = 1;
      m.frame = monsRestFrame;
      playMons(y.zemoNo, k);
      s_.floorSaveFlg = 1;
      y.vsDotti = 0;
      y.monsVsFlg = 0;
    }
  } else if (y.vsDotti == 0) {
    m.inX = -strikeShift * toward;
    y.vsDotti = 1;
    const int attack = FightRule::monsAttack(m.hp_max, m.bossFlg == 1);
    // The hero's full health serves as its defence, so wounds do not weaken it.
    const int d = FightRule::get_dameji(attack, y.hp_max, random_);
    y.hp_now = std::max(0, y.hp_now - d);
    y.blinkFrame = 2;
    out_.emit(E::MonsStrike{.slot = y.listNo, .floor = y.zemoNo, .mons = k, .damage = d});
    out_.sound(E::dameSound);
  } else {
    m.inX = 0;
    y.vsDotti = 0;
    y.moveDotti = 0;
    s_.moveDotti = 0;
    s_.heroSaveFlg = true;
    if (y.hp_now == 0) {
      // Letting go of the monster allows a hero waiting at its contact point to engage it.
      y.monsVsFlg = 0;
      y.stat = 2;
      s_.delSoundFlg = 1;
      y.doPing = 0;
      y.doPingAniCnt = 0;
      out_.emit(E::Fell{.slot = y.listNo, .floor = y.zemoNo});
      s_.soSaveFlg = 1;
      del_kasanariCheck();
    }
  }
}

void ExpeditionRules::pickups(ExpeditionState::Yusha& y) {
  Floor& fl = s_.floors[y.zemoNo];
  for (int i = 1; i <= 3; ++i) {
    if (fl.coinStat[i] != 1) continue;
    const bool reached = y.muki == 1 ? y.x >= fl.coinX[i] : y.x <= fl.coinX[i];
    if (!reached) continue;
    // Taken for good, whatever lies there; a kind outside 1 to 11 gives nothing but is still
    // marked and written.
    fl.coinStat[i] = 9;
    fl.coinShown[i] = false;
    const int kind = fl.coinDiv[i];
    out_.emit(E::Pickup{.slot = y.listNo, .floor = y.zemoNo, .place = i, .kind = kind});
    if (kind == 1 || kind == 2) {
      ++s_.purse.item[kind];
      ++s_.purse.kakutokuItem[kind];
      out_.sound(E::iemGetSound);
    } else if (kind >= 3 && kind <= 11) {
      const StoneWin win = stoneOf(kind);
      s_.purse.ishi[win.stone] += win.amount;
      s_.purse.kakutokuIshi[win.stone] += win.amount;
      out_.sound(E::ishiGetSound);
    }
    s_.heroSaveFlg = true;
    // The taken place reaches the floor store at once and what it gave
    // follows straight after.
    out_.writeFloors(s_);
    out_.writeSave(s_);
  }
}

// For each fallen hero, shifts the heroes ahead of it in the array that share its floor and x,
// against the floor's walking direction. Stopping at index 1 is enough, as the front hero has none
// ahead, and it also covers an empty array.
void ExpeditionRules::del_kasanariCheck() {
  for (std::size_t i = s_.startYushaArray.size(); i-- > 1;) {
    const Yusha& fallen = s_.yusha[s_.startYushaArray[i]];
    if (fallen.stat != 2) continue;
    for (std::size_t k = i; k-- > 0;) {
      Yusha& o = s_.yusha[s_.startYushaArray[k]];
      if (o.zemoNo != fallen.zemoNo || o.x != fallen.x) continue;
      const bool rightward = o.zemoNo == 0 || o.zemoNo % 2 == 0;
      o.x += rightward ? -overlapShift : overlapShift;
    }
  }
}

void ExpeditionRules::addMoney(int value) {
  s_.purse.point += value;
  // The expedition's own takings are not capped here, so they can grow by more than the purse
  // does.
  s_.purse.kakutokuPoint += value;
  if (s_.purse.point > maxPoint) s_.purse.point = maxPoint;
  s_.rewardFlg = true;
  out_.emit(E::Gold{.added = value, .point = s_.purse.point});
}

void ExpeditionRules::payTreasure() {
  const int money = Pro().getTakaraMoney(s_.level);
  addMoney(money);
  // Marked before the write, so the gold and the mark that prevents a second payment go out
  // together.
  s_.purse.takara[s_.level] = 1;
  out_.emit(E::Treasure{money});
  out_.writeSave(s_);
}
