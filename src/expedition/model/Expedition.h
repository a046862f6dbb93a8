#pragma once

#include <array>
#include <vector>

#include "common/GameRandom.h"
#include "data/GameTables.h"
#include "expedition/model/ExpeditionEvent.h"
#include "expedition/model/ExpeditionFlow.h"
#include "expedition/model/ExpeditionOutput.h"
#include "expedition/model/ExpeditionRules.h"
#include "expedition/model/ExpeditionSetup.h"
#include "expedition/model/ExpeditionState.h"
#include "state/ExpeditionRecord.h"
#include "state/ExpeditionWrites.h"

// One expedition as rules only, for the screen, the simulator and the
// balance tools. build() makes it from the stores' records; tick() runs one
// frame tick of the expedition screen; the commands are the screen's touch
// handlers and apply between ticks. Each returns what happened, which the
// screen turns into clips and sounds, and leaves in writes() the store writes
// it asked for, in order: its owner hands them to the expedition's
// persistence before anything else touches the stores.
class Expedition : public ExpeditionNumbers {
 public:
  using Yusha = ExpeditionState::Yusha;
  using Mons = ExpeditionState::Mons;
  using Floor = ExpeditionState::Floor;
  using Result = ExpeditionState::Result;

  // Whether the owner keeps stores: without, the same run happens and no
  // writes are kept.
  enum Stores { withoutStores, withStores };

  // `tables` holds the balance and master tables; `random` draws the floors'
  // items and the damage rolls.
  Expedition(const GameTables& tables, GameRandom& random, Stores stores);

  // Builds the expedition as the screen's construction does, for `level`
  // (ignored on a resumed expedition, which takes its level from the stores).
  // Returns the events; afterwards phase() is toCastle when there was no party
  // to send.
  const std::vector<ExpeditionEvent>& build(const ExpeditionRecord& stored, int level);

  const std::vector<ExpeditionEvent>& tick();

  // The touch handlers.
  const std::vector<ExpeditionEvent>& useItem(int n);
  const std::vector<ExpeditionEvent>& stop();
  const std::vector<ExpeditionEvent>& stopOk();
  const std::vector<ExpeditionEvent>& stopNg();
  const std::vector<ExpeditionEvent>& resumeOk();
  const std::vector<ExpeditionEvent>& resumeNg();
  const std::vector<ExpeditionEvent>& speed();
  const std::vector<ExpeditionEvent>& treasureOk();

  // The events so far of the tick or command in progress (what the last one
  // returned once it is over).
  const std::vector<ExpeditionEvent>& events() const { return out_.events(); }
  // The store writes the last build, tick or command asked for, in order.
  const ExpeditionWrites& writes() const { return out_.writes(); }

  int phase() const { return s_.phase; }
  int level() const { return s_.level; }
  int speedFlg() const { return s_.speedFlg; }
  int startYushaNum() const { return s_.startYushaNum; }
  int toutatuZemoNo() const { return s_.toutatuZemoNo; }
  int clearFlg() const { return s_.clearFlg; }
  int gameOverFlg() const { return s_.gameOverFlg; }
  int takaraStat() const { return s_.takaraStat; }
  int chestY() const { return s_.chestY; }
  bool stopPromptShown() const { return s_.stopPrompt; }
  bool resumePromptShown() const { return s_.resumePrompt; }
  bool healEffectShown() const { return s_.healShown; }
  // Items of kind n usable on this expedition (not those picked up on it).
  int usable(int n) const { return s_.purse.item[n] - s_.purse.kakutokuItem[n]; }
  const PurseRecord& purse() const { return s_.purse; }
  const Yusha& yusha(int slot) const { return s_.yusha[slot]; }
  const Floor& floor(int f) const { return s_.floors[f]; }
  // The heroes that have set out, in walking order (front first).
  std::vector<int> walkingOrder() const { return s_.startYushaArray; }
  const Result& result() const { return s_.result; }
  long long ticks() const { return s_.tickNo; }

  // The treasure popup's contents: the three equipment kinds the next level
  // opens (0 on level 10) and the money.
  std::array<int, 3> treasureKinds() const;
  int treasureMoney() const;

 private:
  ExpeditionRules rules_;
  ExpeditionState& s_;
  ExpeditionOutput& out_;
  ExpeditionFlow flow_;
  ExpeditionSetup setup_;
};
