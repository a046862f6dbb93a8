#pragma once

#include <array>
#include <string>
#include <vector>

// The balance and master tables the whole game reads. Every table is indexed
// from 1; index 0 stays empty (0 or an empty string). `Main` inherits this, so
// screens read `main.soubiHPArray[soubiNo][soubiRank]` directly.
struct GameTables {
  // [level 1..10][floor 1..10]: monster HP and the gold it pays.
  std::vector<std::vector<int>> monsHPArray;
  std::vector<std::vector<int>> monsPointArray;
  // [villager level 1..lvMax]: the villager's own HP.
  std::vector<int> murabitoHPArray;
  // [castle rank 2..10]: gold to raise the castle to that rank.
  std::vector<int> shiroMoneyArray;

  // [kind 1..30][rank 0..60]: strength and gold price of one piece.
  std::vector<std::vector<int>> soubiHPArray;
  std::vector<std::vector<int>> soubiMoneyArray;
  // [kind 1..30][rank 0..60][stone 1..3]: bronze, silver, gold stones to
  // unlock (rank 0) or to rank up to that rank.
  std::vector<std::vector<std::array<int, 4>>> soubiIshiArray;
  // [level][item kind 1..11]: draw weight of the item kind on that level
  // (the typed number times 10; may be fractional).
  std::vector<std::vector<double>> shutugenItemArray;
  // [villager look]: one character each, for labels and for messages.
  std::vector<std::string> alphaArray;
  std::vector<std::string> alphaArray2;
  // [level 1..10], [kind 1..30], [kind 1..30].
  std::vector<std::string> stageNameArray;
  std::vector<std::string> soubiNameArray;
  std::vector<std::string> soubiMsgArray;
};
