/*
 * Plays the ends of an expedition, one step a tick, through flags and counters in the shared
 * state. A first clear goes through the treasure, then the banner; a loss goes straight to its
 * banner. Both finish in `endExpedition`, which the commands also call.
 */
#include "expedition/model/ExpeditionFlow.h"

#include "data/Limits.h"

namespace {

using E = ExpeditionEvent;

}  // namespace

ExpeditionFlow::ExpeditionFlow(ExpeditionRules& rules, ExpeditionState& state,
                               ExpeditionOutput& out)
    : rules_(rules), s_(state), out_(out) {}

void ExpeditionFlow::clearSequence() {
  if (s_.clearFlg == 1) {
    if (s_.purse.now_stage == s_.level) {
      treasureSequence();
      // `treasureSequence` never changes clearFlg; `treasureOk` does, between ticks, so the clear
      // waits here for the player.
      if (s_.clearFlg == 1) return;
    } else {
      // A level other than the current stage skips the treasure and shows its banner this same
      // tick.
      s_.clearFlg = 2;
    }
  }
  if (s_.clearFlg == 2) {
    out_.banner(E::clearBanner, true);
    out_.music(8);
    s_.clearFlg = 3;
    s_.clearCnt = 0;
    return;
  }
  if (s_.clearFlg == 3) {
    if (++s_.clearCnt >= clearBannerTicks) endExpedition(cleared);
  }
}

void ExpeditionFlow::treasureSequence() {
  switch (s_.takaraStat) {
    case 0:
      out_.music(7);
      s_.takaraStat = 1;
      s_.takaraFrame = 1;
      break;
    case 1:
      if (++s_.takaraFrame >= takaraPopFrames) {
        s_.takaraStat = 2;
        s_.takaraCnt = 0;
      }
      break;
    case 2:
      if (s_.takaraCnt == 0) {
        s_.chestY = chestStartY;
        out_.banner(E::treasureChest, true);
      }
      ++s_.takaraCnt;
      // The chest rises on counts below chestOpenCnt only: an opening count of 5 would give four
      // steps.
      if (s_.takaraCnt < chestOpenCnt) s_.chestY -= chestRise;
      if (s_.takaraCnt == chestOpenCnt) out_.banner(E::treasureChestOpen, true);
      if (s_.takaraCnt == treasurePopupCnt) {
        out_.banner(E::treasurePopup, true);
        s_.takaraStat = 3;
      }
      break;
    default:
      break;
  }
}

void ExpeditionFlow::gameOverSequence() {
  if (s_.gameOverFlg == 1) s_.gameOverFlg = 2;
  if (s_.gameOverFlg == 2) {
    out_.banner(E::gameOverBanner, true);
    out_.music(6);
    s_.gameOverFlg = 3;
    s_.gameOverCnt = 0;
    return;
  }
  if (++s_.gameOverCnt >= gameOverBannerTicks) endExpedition(lost);
}

void ExpeditionFlow::endExpedition(int how) {
  // Lets the end happen once, so the day is not counted twice or the result overwritten with
  // zeroed values.
  if (s_.phase == ended) return;
  s_.phase = ended;
  s_.result.ending = how;
  s_.result.level = s_.level;
  s_.result.toutatuZemoNo = s_.toutatuZemoNo;
  // The gains are copied before the purse is zeroed below; the other order would leave an empty
  // result.
  s_.result.kakutokuPoint = s_.purse.kakutokuPoint;
  s_.result.kakutokuIshi = s_.purse.kakutokuIshi;
  s_.result.kakutokuItem = s_.purse.kakutokuItem;
  out_.banner(E::resultPopup, true);
  s_.purse.bokenStat = 0;
  s_.purse.yushaNum = 0;
  s_.purse.kakutokuPoint = 0;
  s_.purse.kakutokuIshi = {};
  s_.purse.kakutokuItem = {};
  ++s_.purse.day;
  s_.heroSaveFlg = false;
  out_.writeEnd(s_);
  out_.emit(E::Stored{0});
  for (int slot = 1; slot <= Limits::yushaMax; ++slot) out_.emit(E::Stored{slot});
  out_.emit(E::Stored{5});
  out_.emit(E::Ended{how});
}
