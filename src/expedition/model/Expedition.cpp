#include "expedition/model/Expedition.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <limits>

#include "data/Limits.h"
#include "data/Main2.h"
#include "data/Pro.h"
#include "expedition/model/ExpeditionSave.h"
#include "expedition/model/FightRule.h"

namespace {

constexpr int maxPoint = Limits::maxPoint;
constexpr int zemoMax = Limits::zemoMax;
constexpr int yushaMax = Limits::yushaMax;

using E = ExpeditionEvent;

}  // namespace

Expedition::Expedition(const GameTables& tables, GameRandom& random, ExpeditionSave* save)
    : tables_(tables), random_(random), save_(save) {}

void Expedition::begin() {
  events_.clear();
}

void Expedition::emit(int kind, int slot, int floor, int place, int value) {
  events_.push_back({kind, slot, floor, place, value});
}

std::vector<int> Expedition::walkingOrder() const {
  return startYushaArray_;
}

// ---------------------------------------------------------------- building

bool Expedition::partyIsSound(const Stored& stored, bool resumed) const {
  const int n = stored.purse.yushaNum;
  if (n < 1 || n > yushaMax) return false;
  for (int slot = 1; slot <= n; ++slot) {
    const StoredHero& h = stored.heroes[slot];
    if (h.murabitoNo < 1 || h.murabitoNo > 22 || h.soubiNo < 1 || h.soubiNo > 30 ||
        h.soubiRank < 0 || h.soubiRank > 60 || h.murabitoLv < 1 || h.murabitoLv > 99) {
      return false;
    }
    if (resumed && (h.zemoNo < 0 || h.zemoNo > zemoMax)) return false;
  }
  if (resumed) {
    for (int f = 1; f <= zemoMax; ++f) {
      for (int i = 1; i <= 4; ++i) {
        const int kind = stored.floors[f].itemNo[i];
        if (kind < 0 || kind > 12) return false;
      }
    }
  }
  return true;
}

void Expedition::leaveForCastle() {
  purse_.yushaNum = 0;
  purse_.bokenStat = 0;
  purse_.kakutokuPoint = 0;
  purse_.kakutokuIshi = {};
  purse_.kakutokuItem = {};
  phase_ = toCastle;
  result_.ending = noHero;
  if (save_ != nullptr) save_->leaveForCastle(*this);
  emit(E::stored, 0, 0, 0, 0);
  emit(E::toCastle);
}

const std::vector<ExpeditionEvent>& Expedition::build(const Stored& stored, int selectStage) {
  begin();
  purse_ = stored.purse;
  const bool resumed = purse_.bokenStat == 1;
  // With no party, or a party whose stores do not hold a hero the game could
  // have made, nothing is built: the player goes back to the castle with the
  // expedition's keys zeroed.
  if (!partyIsSound(stored, resumed)) {
    leaveForCastle();
    return events_;
  }
  if (resumed) {
    level_ = purse_.selectStageNo >= 1 && purse_.selectStageNo <= 10 ? purse_.selectStageNo : 1;
    resumePrompt_ = true;
    phase_ = prompt;
    banner(E::resumePrompt, true);
  } else {
    level_ = std::clamp(selectStage, 1, 10);
  }
  result_.level = level_;
  buildFloors(stored, resumed);
  buildRows(stored, resumed);
  if (resumed) settleTakings();
  purse_.selectStageNo = level_;
  purse_.bokenStat = 1;
  // The floors and the heroes reach the stores before the flag that says an
  // expedition is under way.
  writeFloor();
  for (int slot = 1; slot <= yushaMax; ++slot) writeHero(slot);
  writeSave();
  setupReached();
  if (purse_.boken_sokudo == 1) speedFlg_ = 1;
  return events_;
}

void Expedition::buildFloors(const Stored& stored, bool resumed) {
  const std::vector<int> drawList = Main2::getItemDrawList(tables_, level_);
  const int entries = static_cast<int>(drawList.size()) - 1;
  for (int f = 1; f <= zemoMax; ++f) {
    Floor& fl = floors_[f];
    fl.coinPoint = (tables_.monsPointArray[level_][f] + 17) / 18;
    const bool even = f % 2 == 0;
    for (int k = 1; k <= 3; ++k) {
      fl.mons[k].x = even ? monsPlaceX[k + 1] - 30 : monsPlaceX[4 - k] + 30;
    }
    for (int i = 1; i <= 4; ++i) {
      fl.coinX[i] = even ? coinPlaceX[i + 1] - (i == 4 ? 45 : 30) : coinPlaceX[5 - i] + 30;
    }
    const int used = (f == zemoMax && purse_.now_stage == level_) ? 4 : 3;
    for (int i = 1; i <= used; ++i) {
      if (resumed) {
        const int kind = i == 4 ? 12 : stored.floors[f].itemNo[i];
        if (kind > 0) {
          fl.coinDiv[i] = kind;
          fl.coinStat[i] = stored.floors[f].itemStat[i];
        }
      } else {
        int kind = 0;
        if (random_.range(1, 30) <= 18 && entries > 0) kind = drawList[random_.range(1, entries)];
        if (i == 4) kind = 12;
        if (kind > 0) {
          fl.coinDiv[i] = kind;
          fl.coinStat[i] = 1;
        }
      }
    }
    for (int i = 1; i <= 4; ++i) fl.coinShown[i] = fl.coinStat[i] == 1;

    const int hp = tables_.monsHPArray[level_][f];
    const int point = tables_.monsPointArray[level_][f];
    for (int k = 1; k <= 3; ++k) {
      Mons& m = fl.mons[k];
      if (f == zemoMax && k == 3) {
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
        if (left > 0 && left < m.hp_max) m.hp_now = left;
      }
      m.shown = m.stat == 0;
    }
  }
}

void Expedition::buildRows(const Stored& stored, bool resumed) {
  for (int slot = 1; slot <= yushaMax; ++slot) {
    Yusha& y = yusha_[slot];
    y = Yusha{};
    y.listNo = slot;
    if (purse_.yushaNum < slot) {
      y.stat = 9;
      continue;
    }
    const StoredHero& s = stored.heroes[slot];
    y.stat = s.stat;
    y.murabitoNo = s.murabitoNo;
    y.murabitoLv = s.murabitoLv;
    y.soubiNo = s.soubiNo;
    y.soubiRank = s.soubiRank;
    if (y.stat != 0 && y.stat != 1 && y.stat != 2) y.stat = 0;
    y.hp_max = tables_.yushaHP(y.murabitoLv, y.soubiNo, y.soubiRank);
    y.hp_now = y.hp_max;
  }
  if (!resumed) return;
  for (int slot = 1; slot <= purse_.yushaNum; ++slot) {
    Yusha& y = yusha_[slot];
    if (y.stat != 1 && y.stat != 2) continue;
    loadYusha(y, stored.heroes[slot]);
    ++startYushaNum_;
    startYushaArray_.push_back(slot);
  }
  std::stable_sort(startYushaArray_.begin(), startYushaArray_.end(),
                   [this](int a, int b) { return yusha_[a].totalX > yusha_[b].totalX; });
  del_kasanariCheck();
}

void Expedition::loadYusha(Yusha& y, const StoredHero& s) {
  y.zemoNo = s.zemoNo;
  for (int k = 1; k <= 3; ++k) y.monsFlg[k] = s.monsFlg[k] == 1 ? 1 : 0;
  toutatuZemoNo_ = std::max(toutatuZemoNo_, y.zemoNo);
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
  if (s.hp_max > 0) y.hp_max = s.hp_max;
  y.hp_now = std::clamp(s.hp_now, 0, y.hp_max);
  y.monsVsFlg = s.monsVsFlg >= 1 && s.monsVsFlg <= 3 && y.zemoNo >= 1 ? s.monsVsFlg : 0;
  y.moveDotti = s.moveDotti == 0 ? 0 : 1;
  y.doPing = s.doPing == 1 ? 1 : 0;
  if (y.stat == 2) {
    y.monsVsFlg = 0;
    y.doPing = 0;
  }
  if (y.monsVsFlg > 0) {
    Mons& m = floors_[y.zemoNo].mons[y.monsVsFlg];
    if (m.stat != 0) {
      // The monster's defeat reached the floor store after this hero's last
      // save: the fight is over, and the monster stays down.
      y.monsFlg[y.monsVsFlg] = 1;
      y.monsVsFlg = 0;
    } else {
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
void Expedition::settleTakings() {
  std::array<int, 4> stones{};
  std::array<int, 3> items{};
  int gold = 0;
  for (int f = 1; f <= zemoMax; ++f) {
    const Floor& fl = floors_[f];
    for (int i = 1; i <= 3; ++i) {
      const int kind = fl.coinDiv[i];
      if (fl.coinStat[i] != 9 || kind < 1 || kind > 11) continue;
      if (kind <= 2) {
        ++items[kind];
      } else {
        const StoneWin win = stoneOf(kind);
        stones[win.stone] += win.amount;
      }
    }
    for (int k = 1; k <= 3; ++k) {
      if (fl.mons[k].stat != 0) gold += fl.mons[k].point;
    }
  }
  for (int s = 1; s <= 3; ++s) {
    const int missing = stones[s] - purse_.kakutokuIshi[s];
    if (missing > 0) {
      purse_.ishi[s] += missing;
      purse_.kakutokuIshi[s] += missing;
    }
  }
  for (int n = 1; n <= 2; ++n) {
    const int missing = items[n] - purse_.kakutokuItem[n];
    if (missing > 0) {
      purse_.item[n] += missing;
      purse_.kakutokuItem[n] += missing;
    }
  }
  if (gold > purse_.kakutokuPoint) addMoney(gold - purse_.kakutokuPoint);
}

void Expedition::setupReached() {
  for (int f = 1; f <= zemoMax; ++f) {
    Floor& fl = floors_[f];
    if (f <= toutatuZemoNo_) {
      fl.covered = false;
      fl.coverAlpha = 0;
    } else {
      for (int k = 1; k <= 3; ++k) fl.mons[k].shown = false;
      for (int i = 1; i <= 3; ++i) fl.coinShown[i] = false;
    }
  }
}

// ---------------------------------------------------------------- the tick

const std::vector<ExpeditionEvent>& Expedition::tick() {
  begin();
  ++tickNo_;
  advanceClips();
  play_loop();
  return events_;
}

// The clips the rules wait on advance one frame per tick before the loop,
// whatever the loop does.
void Expedition::advanceClips() {
  // Floor by floor, slot by slot: the bits' order.
  for (std::uint64_t left = playingMons_; left != 0; left &= left - 1) {
    const int bit = std::countr_zero(left);
    const int f = bit / 4;
    const int k = bit % 4;
    Mons& m = floors_[f].mons[k];
    ++m.frame;
    if (m.frame == monsRestFrame) {
      stopMons(f, k);
    } else if (m.frame >= monsGoneFrame) {
      m.frame = monsGoneFrame;
      stopMons(f, k);
      m.shown = false;
      m.stat = 2;
      emit(E::monsGone, 0, f, k);
    }
  }
  for (int slot = 1; slot <= yushaMax; ++slot) {
    Yusha& y = yusha_[slot];
    if (y.blinkFrame > 1 && y.blinkFrame < 5) ++y.blinkFrame;
  }
  if (healShown_) {
    ++healFrame_;
    if (healFrame_ >= healEffectFrames) {
      healShown_ = false;
      banner(E::healEffect, false);
    }
  }
}

void Expedition::play_loop() {
  if (phase_ == ended || phase_ == toCastle) return;
  if (resumePrompt_) return;
  if (clearFlg_ != 0) {
    clearSequence();
    return;
  }
  if (gameOverFlg_ != 0) {
    gameOverSequence();
    return;
  }
  if (healShown_) {
    kaifukuHalves_ += speedFlg_ == 1 ? 5 : 2;
    if (kaifukuHalves_ > 2 * kaifukuCntMax) {
      healShown_ = false;
      banner(E::healEffect, false);
    }
  }
  if (itemChuFlg_ == 1) {
    ++itemChuCnt_;
    itemChuFlg_ = 0;
    return;
  }
  if (stopPrompt_) return;
  floorSaveFlg_ = 0;
  heroSaveFlg_ = false;
  rewardFlg_ = false;
  if (startOKFlg_ == 0) {
    if (startOKCnt_ == 0) banner(E::startBanner, true);
    ++startOKCnt_;
    if (startOKCnt_ >= startBannerTicks) {
      startOKFlg_ = 1;
      banner(E::startBanner, false);
    }
    return;
  }
  if (startYushaNum_ == purse_.yushaNum && yusha_[startYushaNum_].stat == 2) {
    gameOverFlg_ = 1;
    phase_ = ending;
    music(6);
    return;
  }
  gekihaSoundFlg_ = 0;
  delSoundFlg_ = 0;
  if (soSaveFlg_ == 1) {
    soSaveFlg_ = 0;
    writeSave();
  }
  if (++soSaveCnt_ >= soSavePeriod) {
    soSaveCnt_ = 0;
    soSaveFlg_ = 1;
  }
  departure();
  for (std::size_t i = 0; i < startYushaArray_.size(); ++i) {
    if (heroStep(i)) return;
  }
  if (gekihaSoundFlg_ == 1) sound(E::gekihaSound);
  if (delSoundFlg_ == 1) sound(E::delSound);
  // A monster's defeat is marked on the floor first and its gold follows in
  // the same tick; a resume pays whatever the floor shows won but the
  // takings lack (see settleTakings).
  if (floorSaveFlg_ == 1) writeFloor();
  if (rewardFlg_) soSaveFlg_ = 1;
  if (heroSaveFlg_) writeAllHeroes();
  if (soSaveFlg_ == 1) {
    soSaveFlg_ = 0;
    writeSave();
  }
}

void Expedition::clearSequence() {
  if (clearFlg_ == 1) {
    if (purse_.now_stage == level_) {
      treasureSequence();
      if (clearFlg_ == 1) return;
    } else {
      clearFlg_ = 2;
    }
  }
  if (clearFlg_ == 2) {
    banner(E::clearBanner, true);
    music(8);
    clearFlg_ = 3;
    clearCnt_ = 0;
    return;
  }
  if (clearFlg_ == 3) {
    if (++clearCnt_ >= clearBannerTicks) endExpedition(cleared);
  }
}

void Expedition::treasureSequence() {
  switch (takaraStat_) {
    case 0:
      music(7);
      takaraStat_ = 1;
      takaraFrame_ = 1;
      break;
    case 1:
      if (++takaraFrame_ >= takaraPopFrames) {
        takaraStat_ = 2;
        takaraCnt_ = 0;
      }
      break;
    case 2:
      if (takaraCnt_ == 0) {
        chestY_ = chestStartY;
        banner(E::treasureChest, true);
      }
      ++takaraCnt_;
      if (takaraCnt_ < chestOpenCnt) chestY_ -= chestRise;
      if (takaraCnt_ == chestOpenCnt) banner(E::treasureChestOpen, true);
      if (takaraCnt_ == treasurePopupCnt) {
        banner(E::treasurePopup, true);
        takaraStat_ = 3;
      }
      break;
    default:
      break;
  }
}

void Expedition::gameOverSequence() {
  if (gameOverFlg_ == 1) gameOverFlg_ = 2;
  if (gameOverFlg_ == 2) {
    banner(E::gameOverBanner, true);
    music(6);
    gameOverFlg_ = 3;
    gameOverCnt_ = 0;
    return;
  }
  if (++gameOverCnt_ >= gameOverBannerTicks) endExpedition(lost);
}

void Expedition::departure() {
  if (startYushaNum_ == 0 && purse_.yushaNum > 0) {
    startYusha(1);
  } else if (startYushaNum_ < purse_.yushaNum &&
             yusha_[startYushaNum_].totalX > departureDistance) {
    startYusha(startYushaNum_ + 1);
  }
}

void Expedition::startYusha(int slot) {
  startYushaNum_ = slot;
  Yusha& y = yusha_[slot];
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
  startYushaArray_.push_back(slot);
  heroSaveFlg_ = true;
  emit(E::setOut, slot);
}

bool Expedition::heroStep(std::size_t i) {
  Yusha& y = yusha_[startYushaArray_[i]];
  if (y.stat == 2) return false;
  yushaPlayLoop(y);
  if (y.stat == 2) return false;
  if (y.zemoNo >= 1 && y.zemoIdouCHu == 0) {
    if (y.monsVsFlg != 0) return false;
    const bool before = y.scanFloor == y.zemoNo && (y.muki == 1 ? y.x < y.scanX : y.x > y.scanX);
    if (!before) {
      if (meetMons(y)) return false;
      pickups(y);
      nextScan(y);
    }
  }
  const Yusha* ahead = i > 0 ? &yusha_[startYushaArray_[i - 1]] : nullptr;
  const bool held = ahead != nullptr && ahead->stat == 1;
  if (held && y.totalX + queueGap > ahead->totalX) return false;
  int step = speedFlg_ == 1 ? stepFast : stepNormal;
  if (held) {
    const int gap = ahead->totalX - y.totalX - queueGap;
    if (gap < step) step = gap;
    if (step <= 0) return false;
  }
  if (y.muki == 1) {
    if (y.x + step > y.endX) step = y.endX - y.x;
  } else {
    if (y.x - step < y.endX) step = y.x - y.endX;
  }
  if (y.zemoIdouCHu == 0) {
    const int value = y.muki == 1 ? step : -step;
    y.x += value;
    y.totalX += std::abs(value);
    if (y.x != y.endX) return false;
  }
  return floorChange(y);
}

bool Expedition::meetMons(Yusha& y) {
  const Floor& fl = floors_[y.zemoNo];
  int met = 0;
  bool engage = false;
  for (int k = 1; k <= 3; ++k) {
    const Mons& m = fl.mons[k];
    if (y.monsFlg[k] != 0 || !m.shown || m.stat != 0) continue;
    const int point = y.muki == 1 ? m.x - contactDistance : m.x + contactDistance;
    const bool reached = y.muki == 1 ? point <= y.x : point >= y.x;
    if (!reached) continue;
    met = k;
    y.totalX -= std::abs(y.x - point);
    y.x = point;
    // A monster another hero is fighting is not engaged a second time:
    // this hero waits at its contact point until that fight is over.
    engage = true;
    for (int other : startYushaArray_) {
      const Yusha& o = yusha_[other];
      if (&o != &y && o.stat == 1 && o.zemoNo == y.zemoNo && o.monsVsFlg == k) engage = false;
    }
  }
  if (met != 0 && engage) {
    y.monsVsFlg = met;
    y.vsCnt = 0;
    y.vsDotti = 0;
    y.moveDotti = moveDotti_;
    heroSaveFlg_ = true;
    emit(E::contact, y.listNo, y.zemoNo, met);
  }
  return met != 0;
}

// The nearest contact point or lying place still ahead of the hero.
void Expedition::nextScan(Yusha& y) {
  const Floor& fl = floors_[y.zemoNo];
  const bool right = y.muki == 1;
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
bool Expedition::floorChange(Yusha& y) {
  if (y.zemoNo == zemoMax && y.zemoIdouCHu == 0) {
    clearFlg_ = 1;
    phase_ = ending;
    // The tick ends here; what another hero won earlier in it still
    // reaches the stores, mark first.
    if (floorSaveFlg_ == 1) writeFloor();
    if (level_ < 10 && purse_.takara[level_] == 0) {
      payTreasure();
    } else if (rewardFlg_) {
      writeSave();
    }
    return true;
  }
  if (y.zemoIdouCHu == 0) {
    y.monsFlg = {};
    y.zemoIdouCHu = 1;
    ++y.zemoNo;
    y.muki = y.zemoNo % 2 == 0 ? 1 : 2;
    emit(E::floorChange, y.listNo, y.zemoNo);
    if (toutatuZemoNo_ < y.zemoNo && toutatuZemoNo_ < zemoMax) reachFloor(y.zemoNo);
  }
  if (y.zemoIdouCHu == 1) {
    if (--y.alpha > 0) return false;
    y.alpha = 0;
    y.zemoIdouCHu = 2;
    y.x = y.muki == 1 ? -floorEndX : floorEndX;
    y.endX = -y.x;
    y.y = floorY;
    heroSaveFlg_ = true;
    emit(E::placed, y.listNo, y.zemoNo);
    return false;
  }
  ++y.alpha;
  Floor& deepest = floors_[toutatuZemoNo_];
  if (deepest.covered && deepest.coverAlpha > 0) --deepest.coverAlpha;
  if (y.alpha >= fadeTicks) {
    y.alpha = fadeTicks;
    y.zemoIdouCHu = 0;
    if (deepest.covered) {
      deepest.covered = false;
      deepest.coverAlpha = 0;
      emit(E::uncovered, 0, toutatuZemoNo_);
    }
    emit(E::arrived, y.listNo, y.zemoNo);
  }
  return false;
}

void Expedition::reachFloor(int f) {
  toutatuZemoNo_ = f;
  Floor& fl = floors_[f];
  for (int k = 1; k <= 3; ++k) fl.mons[k].shown = fl.mons[k].stat == 0;
  for (int i = 1; i <= 4; ++i) fl.coinShown[i] = fl.coinStat[i] == 1;
  emit(E::floorReached, 0, f);
}

void Expedition::playMons(int f, int k) {
  floors_[f].mons[k].playing = true;
  playingMons_ |= std::uint64_t{1} << (4 * f + k);
}

void Expedition::stopMons(int f, int k) {
  floors_[f].mons[k].playing = false;
  playingMons_ &= ~(std::uint64_t{1} << (4 * f + k));
}

void Expedition::yushaPlayLoop(Yusha& y) {
  if (y.doPing == 1 && ++y.doPingAniCnt >= doPingPulse) y.doPingAniCnt = 0;
  const int arukuMax = speedFlg_ == 1 ? arukuMaxFast : arukuMaxNormal;
  if (++y.arukuCnt > arukuMax) {
    y.arukuCnt = 0;
    y.arukuDotti = 1 - y.arukuDotti;
  }
  if (y.monsVsFlg == 0) return;
  const int vsMax = speedFlg_ == 1 ? vsMaxFast : vsMaxNormal;
  if (++y.vsCnt > vsMax) {
    y.vsCnt = 0;
    fightAction(y);
  }
}

void Expedition::fightAction(Yusha& y) {
  const int k = y.monsVsFlg;
  Mons& m = floors_[y.zemoNo].mons[k];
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
    floorSaveFlg_ = 1;
    m.frame = monsBlinkFrame;
    playMons(y.zemoNo, k);
    emit(E::heroStrike, y.listNo, y.zemoNo, k, d);
    sound(E::kougekiSound);
  } else if (y.moveDotti == 0) {
    y.inX = 0;
    y.vsDotti = 0;
    y.moveDotti = 1;
    moveDotti_ = 1;
    heroSaveFlg_ = true;
    if (m.stat != 0) {
      y.monsFlg[k] = 1;
      y.monsVsFlg = 0;
    } else if (m.hp_now <= 0) {
      y.monsFlg[k] = 1;
      emit(E::beaten, y.listNo, y.zemoNo, k, m.point);
      addMoney(m.point);
      gekihaSoundFlg_ = 1;
      m.stat = 1;
      m.frame = monsRestFrame;
      playMons(y.zemoNo, k);
      floorSaveFlg_ = 1;
      y.vsDotti = 0;
      y.monsVsFlg = 0;
    }
  } else if (y.vsDotti == 0) {
    m.inX = -strikeShift * toward;
    y.vsDotti = 1;
    const int attack = FightRule::monsAttack(m.hp_max, m.bossFlg == 1);
    const int d = FightRule::get_dameji(attack, y.hp_max, random_);
    y.hp_now = std::max(0, y.hp_now - d);
    y.blinkFrame = 2;
    emit(E::monsStrike, y.listNo, y.zemoNo, k, d);
    sound(E::dameSound);
  } else {
    m.inX = 0;
    y.vsDotti = 0;
    y.moveDotti = 0;
    moveDotti_ = 0;
    heroSaveFlg_ = true;
    if (y.hp_now == 0) {
      y.monsVsFlg = 0;
      y.stat = 2;
      delSoundFlg_ = 1;
      y.doPing = 0;
      y.doPingAniCnt = 0;
      emit(E::fell, y.listNo, y.zemoNo);
      soSaveFlg_ = 1;
      del_kasanariCheck();
    }
  }
}

void Expedition::pickups(Yusha& y) {
  Floor& fl = floors_[y.zemoNo];
  for (int i = 1; i <= 3; ++i) {
    if (fl.coinStat[i] != 1) continue;
    const bool reached = y.muki == 1 ? y.x >= fl.coinX[i] : y.x <= fl.coinX[i];
    if (!reached) continue;
    fl.coinStat[i] = 9;
    fl.coinShown[i] = false;
    const int kind = fl.coinDiv[i];
    emit(E::pickup, y.listNo, y.zemoNo, i, kind);
    if (kind == 1 || kind == 2) {
      ++purse_.item[kind];
      ++purse_.kakutokuItem[kind];
      sound(E::iemGetSound);
    } else if (kind >= 3 && kind <= 11) {
      const StoneWin win = stoneOf(kind);
      purse_.ishi[win.stone] += win.amount;
      purse_.kakutokuIshi[win.stone] += win.amount;
      sound(E::ishiGetSound);
    }
    heroSaveFlg_ = true;
    // The taken place reaches the floor store at once and what it gave
    // follows straight after.
    writeFloor();
    writeSave();
  }
}

void Expedition::del_kasanariCheck() {
  for (std::size_t i = startYushaArray_.size(); i-- > 1;) {
    const Yusha& fallen = yusha_[startYushaArray_[i]];
    if (fallen.stat != 2) continue;
    for (std::size_t k = i; k-- > 0;) {
      Yusha& o = yusha_[startYushaArray_[k]];
      if (o.zemoNo != fallen.zemoNo || o.x != fallen.x) continue;
      const bool rightward = o.zemoNo == 0 || o.zemoNo % 2 == 0;
      o.x += rightward ? -overlapShift : overlapShift;
    }
  }
}

void Expedition::addMoney(int value) {
  purse_.point += value;
  purse_.kakutokuPoint += value;
  if (purse_.point > maxPoint) purse_.point = maxPoint;
  rewardFlg_ = true;
  emit(E::gold, 0, 0, purse_.point, value);
}

void Expedition::payTreasure() {
  const int money = Pro().getTakaraMoney(level_);
  addMoney(money);
  purse_.takara[level_] = 1;
  emit(E::treasure, 0, 0, 0, money);
  writeSave();
}

std::array<int, 3> Expedition::treasureKinds() const {
  if (level_ >= 10) return {0, 0, 0};
  const int top = Pro().getResipi(purse_.now_stage + 1);
  return {top - 2, top - 1, top};
}

int Expedition::treasureMoney() const {
  return Pro().getTakaraMoney(level_);
}

void Expedition::endExpedition(int how) {
  if (phase_ == ended) return;
  phase_ = ended;
  result_.ending = how;
  result_.level = level_;
  result_.toutatuZemoNo = toutatuZemoNo_;
  result_.kakutokuPoint = purse_.kakutokuPoint;
  result_.kakutokuIshi = purse_.kakutokuIshi;
  result_.kakutokuItem = purse_.kakutokuItem;
  banner(E::resultPopup, true);
  purse_.bokenStat = 0;
  purse_.yushaNum = 0;
  purse_.kakutokuPoint = 0;
  purse_.kakutokuIshi = {};
  purse_.kakutokuItem = {};
  ++purse_.day;
  heroSaveFlg_ = false;
  if (save_ != nullptr) save_->endExpedition(*this);
  emit(E::stored, 0, 0, 0, 0);
  for (int slot = 1; slot <= yushaMax; ++slot) emit(E::stored, 0, 0, 0, slot);
  emit(E::stored, 0, 0, 0, 5);
  emit(E::ended, 0, 0, 0, how);
}

// ---------------------------------------------------------------- commands

const std::vector<ExpeditionEvent>& Expedition::useItem(int n) {
  begin();
  if (n != 1 && n != 2) return events_;
  if (!acceptsButtons() || clearFlg_ != 0 || gameOverFlg_ != 0) return events_;
  if (usable(n) <= 0) {
    sound(E::ngSound);
    return events_;
  }
  if (itemChuFlg_ == 1) return events_;
  int target = 0;
  for (int slot : startYushaArray_) {
    if (yusha_[slot].stat != 2) {
      target = slot;
      break;
    }
  }
  if (target == 0) return events_;
  Yusha& y = yusha_[target];
  if (n == 1) {
    if (healShown_) return events_;
    if (y.hp_now >= y.hp_max) {
      sound(E::ngSound);
      return events_;
    }
    sound(E::clickSound);
    const int before = y.hp_now;
    y.hp_now = std::min(y.hp_max, y.hp_now + static_cast<int>(y.hp_max * 0.3));
    itemChuFlg_ = 1;
    itemChuCnt_ = 0;
    --purse_.item[1];
    writeSave();
    writeHero(target);
    emit(E::heal, target, y.zemoNo, 0, y.hp_now - before);
    sound(E::kaihukuSound);
    healShown_ = true;
    healFrame_ = 1;
    healSlot_ = target;
    kaifukuHalves_ = 0;
    banner(E::healEffect, true);
  } else {
    if (y.doPing == 1) {
      sound(E::ngSound);
      return events_;
    }
    itemChuFlg_ = 1;
    itemChuCnt_ = 0;
    y.doPing = 1;
    --purse_.item[2];
    writeSave();
    writeHero(target);
    emit(E::strengthen, target, y.zemoNo);
    sound(E::ekisuSound);
  }
  return events_;
}

const std::vector<ExpeditionEvent>& Expedition::stop() {
  begin();
  if (!acceptsButtons() || clearFlg_ != 0 || gameOverFlg_ != 0) return events_;
  sound(E::clickSound);
  stopPrompt_ = true;
  phase_ = prompt;
  banner(E::stopPrompt, true);
  return events_;
}

const std::vector<ExpeditionEvent>& Expedition::stopOk() {
  begin();
  if (!stopPrompt_) return events_;
  sound(E::clickSound);
  stopPrompt_ = false;
  banner(E::stopPrompt, false);
  phase_ = ending;
  endExpedition(stopped);
  return events_;
}

const std::vector<ExpeditionEvent>& Expedition::stopNg() {
  begin();
  if (!stopPrompt_) return events_;
  sound(E::clickSound);
  stopPrompt_ = false;
  phase_ = running;
  banner(E::stopPrompt, false);
  return events_;
}

const std::vector<ExpeditionEvent>& Expedition::resumeOk() {
  begin();
  if (!resumePrompt_) return events_;
  sound(E::clickSound);
  resumePrompt_ = false;
  phase_ = running;
  banner(E::resumePrompt, false);
  return events_;
}

const std::vector<ExpeditionEvent>& Expedition::resumeNg() {
  begin();
  if (!resumePrompt_) return events_;
  sound(E::clickSound);
  resumePrompt_ = false;
  banner(E::resumePrompt, false);
  phase_ = ending;
  endExpedition(abandoned);
  return events_;
}

const std::vector<ExpeditionEvent>& Expedition::speed() {
  begin();
  if (!acceptsButtons()) return events_;
  sound(E::clickSound);
  speedFlg_ = 1 - speedFlg_;
  emit(E::speed, 0, 0, 0, speedFlg_);
  return events_;
}

const std::vector<ExpeditionEvent>& Expedition::treasureOk() {
  begin();
  if (clearFlg_ != 1 || takaraStat_ != 3) return events_;
  sound(E::clickSound);
  banner(E::treasurePopup, false);
  takaraStat_ = 4;
  if (purse_.now_stage == level_) {
    if (level_ < 10) {
      purse_.now_stage = level_ + 1;
      purse_.clearPopDisp = 1;
    } else {
      purse_.allClear = 1;
      purse_.clearPopDisp = 2;
    }
    writeSave();
  }
  clearFlg_ = 2;
  return events_;
}

// ---------------------------------------------------------------- writes

void Expedition::writeSave() {
  if (save_ != nullptr) save_->writeSave(*this);
  emit(E::stored, 0, 0, 0, 0);
}

void Expedition::writeFloor() {
  if (save_ != nullptr) save_->writeFloor(*this);
  emit(E::stored, 0, 0, 0, 5);
}

void Expedition::writeHero(int slot) {
  if (save_ != nullptr) save_->writeHero(*this, slot);
  emit(E::stored, 0, 0, 0, slot);
}

void Expedition::writeAllHeroes() {
  for (int slot = 1; slot <= yushaMax; ++slot) {
    const int stat = yusha_[slot].stat;
    if (stat == 1 || stat == 2) writeHero(slot);
  }
}
