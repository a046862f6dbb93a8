#pragma once

#include <string>

#include "expedition/model/ExpeditionEvent.h"

// The expedition's event log: one line of JSON per event, headed by the tick
// it happened on and its kind, then the fields that kind uses. zemo-sim prints
// it and the expedition screen writes it, so the two logs of the same run
// compare line for line.
class ExpeditionLog {
 public:
  // `tick` is the number of ticks the rules have run since they were built
  // (0 for the construction and for commands before the first tick).
  static std::string line(long long tick, const ExpeditionEvent& e);
  // The line zemo-sim writes where the game is closed and started again.
  static std::string restartLine(long long tick);
};
