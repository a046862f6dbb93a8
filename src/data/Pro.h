#pragma once

#include <vector>

#include "data/GameTables.h"

// The fixed balance formulas: monster HP and gold by level and floor, villager
// HP by level, castle prices, treasure gold and equipment kinds per level.
class Pro {
 public:
  // [level 1..10][floor 1..10]. Keeps the result for getMonsPointArray().
  std::vector<std::vector<int>> getMonsHPArray();
  // [level 1..10][floor 1..10], from the HP of the last getMonsHPArray().
  std::vector<std::vector<int>> getMonsPointArray() const;
  // [1..lvMax]
  std::vector<int> getMurabitoHP(int lvMax) const;
  // [2..10]; entries 0 and 1 are empty. The argument is not used: the list
  // always ends at rank 10.
  std::vector<int> getShiroMoney(int maxShiroRank) const;
  // The tables the game derives from these formulas at start-up (monster HP
  // and gold, villager HP to level 99, castle prices), for the programs that
  // play by the game's rules without starting the game.
  static GameTables formulaTables();
  // Gold of the treasure of dungeon level 1..10; 0 outside.
  int getTakaraMoney(int level) const;
  // The highest equipment kind that dungeon level 1..10 makes available; 0 outside.
  int getResipi(int level) const;

  std::vector<std::vector<int>> monsHPArray;
};
