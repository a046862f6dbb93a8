#pragma once

#include <cstddef>

#include "common/GameRandom.h"
#include "data/GameTables.h"
#include "expedition/model/ExpeditionOutput.h"
#include "expedition/model/ExpeditionState.h"

// The expedition's rules of play: heroes set out one behind the other, walk
// the floors, meet monsters and fight them, pick up what lies on the floors,
// fall, and reach the bottom. They decide when each store is written: a
// floor's mark first and what it gave straight after, so that a kill at any
// instant loses nothing and pays nothing twice. They hold the expedition's
// state and what it reports, which the set-up and the flow work on too.
class ExpeditionRules : public ExpeditionNumbers {
 public:
  // `keepsWrites`: see ExpeditionOutput.
  ExpeditionRules(const GameTables& tables, GameRandom& random, bool keepsWrites);

  ExpeditionState& state() { return s_; }
  ExpeditionOutput& output() { return out_; }

  // The clips the rules wait on advance one frame per tick before the loop,
  // whatever the loop does.
  void advanceClips();
  // One tick of walking and fighting, once the start banner is over.
  void walk();

  void addMoney(int value);
  // A fallen hero standing where a hero behind it stands is moved aside.
  void del_kasanariCheck();

 private:
  void playMons(int f, int k);
  void stopMons(int f, int k);
  void departure();
  void startYusha(int slot);
  bool heroStep(std::size_t i);              // true when the expedition was cleared
  bool meetMons(ExpeditionState::Yusha& y);  // true when the hero stops at a monster
  void nextScan(ExpeditionState::Yusha& y);
  bool floorChange(ExpeditionState::Yusha& y);  // true when the expedition was cleared
  void yushaPlayLoop(ExpeditionState::Yusha& y);
  void fightAction(ExpeditionState::Yusha& y);
  void pickups(ExpeditionState::Yusha& y);
  void reachFloor(int f);
  void payTreasure();

  const GameTables& tables_;
  GameRandom& random_;
  ExpeditionState s_;
  ExpeditionOutput out_;
};
