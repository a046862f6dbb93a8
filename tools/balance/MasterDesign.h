#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "ExpeditionReport.h"
#include "data/GameTables.h"

// Designs the numeric master tables (strength, price and stone-cost grids and
// the item weights) from the balance formulas and the fight model, and writes
// them as the text the game reads. The curves and their reasons are in
// assets/master/README.md.
class MasterDesign {
 public:
  static constexpr int kKinds = 30;
  static constexpr int kRanks = 60;
  static constexpr int kLevels = 10;

  // `formulas` holds the Pro tables (monster HP and gold, villager HP).
  explicit MasterDesign(const GameTables& formulas);

  // The typed item weights of each level, kinds 1..11 (healing, strengthening,
  // bronze 1/5/20, silver 1/5/20, gold 1/5/20).
  static const std::array<std::array<double, 12>, kLevels + 1>& typedWeights();

  // Expected stones {0, bronze, silver, gold} and items {0, healing, strengthening}
  // picked up on one expedition that walks all ten floors of the level.
  static std::array<double, 4> expectedStones(const GameTables& tables, int level);
  static std::array<double, 3> expectedItems(const GameTables& tables, int level);
  // Expected gold of an expedition that clears the level (monsters only).
  long long clearGold(int level) const;
  // Mean HP of the villagers a castle rank brings (levels drawn evenly).
  double villagerHP(int castleRank) const;
  // The villager level range a castle rank brings.
  static std::pair<int, int> villagerLevels(int castleRank);

  // Party strength (each of four heroes) that clears the level in 90 % of the
  // expeditions, played by the game's expedition rules.
  int neededStrength(int level);
  // Strength of design 1 at rank 0 (the four pieces a new game owns): four
  // villagers of the lowest level of castle rank 1 wearing it clear level 1 in
  // 99 % of the expeditions.
  int starterStrength();

  // Builds every grid; call before the text getters.
  void build();
  std::string strengthText() const;
  std::string moneyText() const;
  std::string stoneText() const;
  std::string weightText() const;
  void write(const std::filesystem::path& dir) const;

  // Designed stone value (bronze equivalents after the game's 0.9 scaling) of
  // ranking kind k to rank r (r = 0: unlocking it).
  int stoneValue(int kind, int rank) const { return stone[kind][rank]; }

 private:
  int tierOf(int kind) const { return (kind - 1) / 3 + 1; }
  void buildStrength();
  void buildMoney();
  void buildStones();
  // Expeditions, each bringing `drops`, that pay unlocking `kind` (when
  // `unlock`) and its ranks 1..10, at stone value unit u.
  double expeditionsFor(int kind, double u, const std::array<double, 4>& drops, bool unlock) const;
  std::vector<int> stoneCurve(int kind, double u) const;

  const GameTables& formulas;
  std::array<int, kLevels + 1> need{};
  int starter = 0;
  std::vector<std::vector<int>> strength, money, stone, typedStone;
};
