/*
 * Builds the records that go with each store write, for an output that keeps them. The keep
 * methods are reached from the write methods of the class, and each appends one entry to writes_,
 * so the entries stand in the order the rules asked for them. Heroes and floors are first reduced
 * to the fields their stores hold.
 */
#include "expedition/model/ExpeditionOutput.h"

#include <utility>

#include "data/Limits.h"

namespace {

HeroRecord heroRecord(const ExpeditionState& s, int slot) {
  const ExpeditionState::Yusha& y = s.yusha[slot];
  HeroRecord h;
  h.stat = y.stat;
  h.murabitoNo = y.murabitoNo;
  h.murabitoLv = y.murabitoLv;
  h.soubiNo = y.soubiNo;
  h.soubiRank = y.soubiRank;
  h.zemoNo = y.zemoNo;
  h.x = y.x;
  h.totalX = y.totalX;
  h.hp_max = y.hp_max;
  h.hp_now = y.hp_now;
  h.monsFlg = y.monsFlg;
  h.monsVsFlg = y.monsVsFlg;
  h.moveDotti = y.moveDotti;
  h.doPing = y.doPing;
  // monsVsFlg is also the index of the monster being fought, so 0 means there is no health to look
  // up and the record keeps its initial value.
  if (y.monsVsFlg > 0) h.mons_hp_now = s.floors[y.zemoNo].mons[y.monsVsFlg].hp_now;
  return h;
}

// A monster is stored standing (0) or beaten (1), faded out or not.
FloorRecords floorRecords(const ExpeditionState& s) {
  FloorRecords out{};
  // Floors, monsters and places count from 1; entry 0 stays as the initialiser left it.
  for (int f = 1; f <= Limits::zemoMax; ++f) {
    const ExpeditionState::Floor& fl = s.floors[f];
    FloorRecord& r = out[f];
    r.itemNo = fl.coinDiv;
    r.itemStat = fl.coinStat;
    for (int k = 1; k <= 3; ++k) {
      r.monsStat[k] = fl.mons[k].stat == 0 ? 0 : 1;
      r.monsHp[k] = fl.mons[k].hp_now;
    }
  }
  return out;
}

}  // namespace

void ExpeditionOutput::keepSave(const ExpeditionState& s) {
  writes_.emplace_back(std::in_place_type<SaveWrite>, s.purse);
}

void ExpeditionOutput::keepFloors(const ExpeditionState& s) {
  writes_.emplace_back(std::in_place_type<FloorsWrite>, floorRecords(s));
}

void ExpeditionOutput::keepHero(const ExpeditionState& s, int slot) {
  writes_.emplace_back(std::in_place_type<HeroWrite>, slot, heroRecord(s, slot));
}

void ExpeditionOutput::keepEnd(const ExpeditionState& s) {
  writes_.emplace_back(std::in_place_type<EndWrite>, s.purse);
}
