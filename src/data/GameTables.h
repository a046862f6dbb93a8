#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

// The balance and master tables the whole game reads. Every table is indexed
// from 1; index 0 stays empty (0 or an empty string). `Main` inherits this.
// Screens read entries through the accessors below: an index outside a table
// (a bad save value, a design the tables do not have) reads as the empty
// entry, 0 or "", never past the table's end.
struct GameTables {
  // Strength of one piece of design `soubiNo` at rank `soubiRank`.
  int soubiHP(int soubiNo, int soubiRank) const { return at(at(soubiHPArray, soubiNo), soubiRank); }
  // Gold price of one piece of design `soubiNo` at rank `soubiRank`.
  int soubiMoney(int soubiNo, int soubiRank) const {
    return at(at(soubiMoneyArray, soubiNo), soubiRank);
  }
  // Stones of kind `ishi` (1 bronze, 2 silver, 3 gold) to unlock a design
  // (rank 0) or to rank it up to `soubiRank`.
  int soubiIshi(int soubiNo, int soubiRank, int ishi) const {
    const auto& costs = at(at(soubiIshiArray, soubiNo), soubiRank);
    return ishi >= 1 && ishi <= 3 ? costs[static_cast<std::size_t>(ishi)] : 0;
  }
  // Gold to raise the castle to `shiroRank`.
  int shiroMoney(int shiroRank) const { return at(shiroMoneyArray, shiroRank); }
  // A villager's own HP at `level`.
  int murabitoHP(int level) const { return at(murabitoHPArray, level); }
  // A hero's strength, also its HP on an expedition: the villager's HP at its
  // level plus the strength of the piece it wears.
  int yushaHP(int murabitoLv, int soubiNo, int soubiRank) const {
    return murabitoHP(murabitoLv) + soubiHP(soubiNo, soubiRank);
  }
  const std::string& soubiName(int soubiNo) const { return at(soubiNameArray, soubiNo); }
  const std::string& soubiMsg(int soubiNo) const { return at(soubiMsgArray, soubiNo); }
  const std::string& stageName(int level) const { return at(stageNameArray, level); }
  // The villager's letter: A..Z for name tags, full-width for messages.
  const std::string& murabitoLetter(int murabitoNo) const { return at(alphaArray, murabitoNo); }
  const std::string& murabitoLetter2(int murabitoNo) const { return at(alphaArray2, murabitoNo); }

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

  // Entry `i` of a table, or its empty value when `i` lies outside it.
  template <typename T>
  static const T& at(const std::vector<T>& table, int i) {
    static const T empty{};
    return i >= 0 && static_cast<std::size_t>(i) < table.size() ? table[static_cast<std::size_t>(i)]
                                                                : empty;
  }
};
