#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "data/GameTables.h"

// A player who spends greedily and always sets out: unlock the newest design
// the stones pay for, rank the best design up while the stones last, raise
// the castle when the gold covers it and four pieces besides, buy pieces of
// the best design for a party of four, and set out on the newest level (on
// the level below after two losses in a row there, then the newest again).
// Expeditions are played
// by the game's own rules; the castle's villager levels are drawn from the
// castle rank's range.
class GreedyPlayer {
 public:
  struct Outcome {
    bool allClear = false;
    bool stuck = false;  // no gold and no equipment: no hero can be made
    int days = 0;
    int expeditions = 0;
    int shiroRank = 1;
    int now_stage = 1;
  };

  explicit GreedyPlayer(const GameTables& tables) : tables(tables) {}

  // One game from the first run to the all-clear, or until `maxExpeditions`.
  Outcome play(std::uint32_t seed, int maxExpeditions) const;
  // `games` seeded games on every core; prints days and expeditions.
  void printReport(int games, int maxExpeditions) const;

 private:
  const GameTables& tables;
};
