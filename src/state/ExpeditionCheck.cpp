/*
 * Compares the records already read from an expedition's stores and returns the first
 * contradiction found as text, or an empty string when there is none. It changes no store; acting
 * on the answer is left to the caller.
 */
#include "state/ExpeditionCheck.h"

#include <algorithm>

#include "data/Limits.h"
#include "platform/log/Log.h"

namespace {

std::string find(const ExpeditionRecord& s, bool floorStoreFound) {
  const PurseRecord& p = s.purse;
  if (p.selectStageNo < 1 || p.selectStageNo > Limits::zemoMax || p.selectStageNo > p.now_stage) {
    return "selectStageNo " + std::to_string(p.selectStageNo) +
           " is not an open level (now_stage " + std::to_string(p.now_stage) + ")";
  }
  if (!floorStoreFound) return "the floor store is empty";
  int deepest = 0;
  for (int slot = 1; slot <= std::min(p.yushaNum, Limits::yushaMax); ++slot) {
    const HeroRecord& h = s.heroes[slot];
    if (h.stat == 1 || h.stat == 2) deepest = std::max(deepest, h.zemoNo);
  }
  // With heroes at floors 2 and 4, deepest is 4 and the floors from 5 on must be untouched, while
  // floor 4 itself may show wins. With no hero in state 1 or 2, deepest stays 0 and every floor is
  // checked.
  for (int f = deepest + 1; f <= Limits::zemoMax; ++f) {
    const FloorRecord& fl = s.floors[f];
    const bool beaten = std::count(fl.monsStat.begin() + 1, fl.monsStat.end(), 1) > 0;
    const bool taken = std::count(fl.itemStat.begin() + 1, fl.itemStat.end(), 9) > 0;
    if (beaten || taken) {
      return "floor " + std::to_string(f) + " shows won but no hero has gone past floor " +
             std::to_string(deepest);
    }
  }
  return {};
}

}  // namespace

std::string ExpeditionCheck::disagreement(const ExpeditionRecord& stored, bool floorStoreFound) {
  std::string why = find(stored, floorStoreFound);
  if (!why.empty()) platform::logWarn("expedition not resumed, its stores disagree: ", why);
  return why;
}
