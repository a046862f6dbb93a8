#pragma once

#include "common/GameRandom.h"
#include "data/GameTables.h"
#include "expedition/model/ExpeditionOutput.h"
#include "expedition/model/ExpeditionRules.h"
#include "expedition/model/ExpeditionState.h"
#include "state/ExpeditionRecord.h"

// Building an expedition from the stores as the screen's construction does:
// a new one draws its floors' items for the chosen level; one under way
// (bokenStat 1) is resumed where its stores left it, paying what the floors
// show won but the takings lack, and waits for the player's answer to the
// resume prompt. A party the castle could not have made is sent home.
class ExpeditionSetup : public ExpeditionNumbers {
 public:
  ExpeditionSetup(const GameTables& tables, GameRandom& random, ExpeditionRules& rules,
                  ExpeditionState& state, ExpeditionOutput& out);

  // True when the stores of an expedition under way disagree with each
  // other: it is built as they show it, nothing is paid or written, and it is
  // to be ended as abandoned.
  bool build(const ExpeditionRecord& stored, int level);

 private:
  bool partyIsSound(const ExpeditionRecord& stored, bool resumed) const;
  void leaveForCastle();
  void buildFloors(const ExpeditionRecord& stored, bool resumed);
  void buildRows(const ExpeditionRecord& stored, bool resumed);
  void loadYusha(ExpeditionState::Yusha& y, const HeroRecord& s);
  void settleTakings();
  void setupReached();

  const GameTables& tables_;
  GameRandom& random_;
  ExpeditionRules& rules_;
  ExpeditionState& s_;
  ExpeditionOutput& out_;
};
