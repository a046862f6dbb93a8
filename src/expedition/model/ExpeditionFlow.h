#pragma once

#include "expedition/model/ExpeditionOutput.h"
#include "expedition/model/ExpeditionRules.h"
#include "expedition/model/ExpeditionState.h"

// The expedition as the player sees it go by: the start banner, the pause
// while a prompt is up or an item works, the healing effect, the game-over
// and clear banners, the treasure chest rising and opening, and the end with
// its result. Between the start banner and the end, each tick is the rules'.
class ExpeditionFlow : public ExpeditionNumbers {
 public:
  ExpeditionFlow(ExpeditionRules& rules, ExpeditionState& state, ExpeditionOutput& out);

  // The effects that run by frames, before the loop: the healing effect.
  void advanceEffects();
  // The screen's loop for one tick.
  void play_loop();
  // The expedition ends `how`: the result is kept, the purse's expedition
  // keys are zeroed, the day counted, and the stores written.
  void endExpedition(int how);

 private:
  void clearSequence();
  void treasureSequence();
  void gameOverSequence();

  ExpeditionRules& rules_;
  ExpeditionState& s_;
  ExpeditionOutput& out_;
};
