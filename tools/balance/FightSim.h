#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "data/GameTables.h"

// A model of one expedition's fights, following the game's fight rules: the
// heroes meet the 30 monsters of a level one at a time in walking order (the
// queue keeps the others back), the front hero fights until one side falls,
// HP carries over from fight to fight, a fallen hero's monster keeps its HP for
// the next hero, and the opening turn passes from fight to fight as in the
// game (the monster strikes first after a victory, the hero after a fall).
// Items are left out: they are the player's reserve, not part of the need.
class FightSim {
 public:
  struct Monster {
    int hp;       // full HP
    int attack;   // value it strikes with
    int defence;  // value the hero's strike is measured against
    int points;   // gold when beaten
  };
  struct Result {
    bool cleared = false;
    int beaten = 0;  // monsters beaten, 0..30
    long long gold = 0;
  };

  FightSim(const GameTables& tables, std::uint32_t seed);

  // The 30 monsters of a level in walking order; the last is the boss.
  std::vector<Monster> monsters(int level) const;

  Result run(int level, const std::vector<int>& heroStrengths);
  // Share of `trials` expeditions cleared.
  double clearRate(int level, const std::vector<int>& heroStrengths, int trials);
  // The smallest strength that a party of `heroes` equal heroes needs to clear
  // the level in at least `rate` of the expeditions.
  int neededStrength(int level, int heroes, double rate, int trials);

 private:
  const GameTables& tables;
  std::mt19937 rng;
  int roll();
};
