#pragma once

#include <cstdint>
#include <vector>

#include "data/GameTables.h"
#include "expedition/model/Expedition.h"

// The balance as real expeditions play it: seeded runs of the game's own
// expedition rules (no stores), spread over every core.
class ExpeditionReport {
 public:
  struct Party {
    int level = 1;                   // dungeon level
    int soubiNo = 1, soubiRank = 0;  // every hero's equipment
    int murabitoLv = 1;              // every hero's villager level
    int heroes = 4;
    // Above murabitoLv: each hero's villager level is drawn from murabitoLv to
    // murabitoLvTo, as the castle draws the villagers of a rank.
    int murabitoLvTo = 0;
  };
  struct Outcome {
    int runs = 0;
    int cleared = 0;
    double floors = 0;  // deepest floor reached, mean
    double gold = 0;    // monsters' gold, mean (treasure left out)
    double stones[4] = {0, 0, 0, 0};
    double items[3] = {0, 0, 0};
  };

  explicit ExpeditionReport(const GameTables& tables) : tables(tables) {}

  // `runs` seeded expeditions of each party; results in the parties' order.
  std::vector<Outcome> play(const std::vector<Party>& parties, int runs) const;
  // Share of `runs` seeded expeditions on `level` that `heroes` heroes, each
  // of full HP `strength`, clear.
  double clearRate(int level, int strength, int heroes, int runs) const;
  // The smallest such strength that clears at least `rate` of them.
  int neededStrength(int level, int heroes, double rate, int runs) const;
  // The gold of every monster of a level, the boss's five times included.
  static long long clearGold(const GameTables& tables, int level);
  // One expedition to its end (the treasure popup confirmed); its result.
  Expedition::Result playOne(const Party& party, std::uint32_t seed) const;

  // Prints the win rates, floors and takings of each level's own tier at
  // ranks 0, 10, 30 and 60.
  void printTiers(int runs) const;

 private:
  const GameTables& tables;
};
