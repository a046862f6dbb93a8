#include "MasterDesign.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "data/Main2.h"

namespace {

// Within a tier the first design is the cheap one, the third the strong one.
constexpr std::array<double, 3> kTierShare = {0.85, 1.0, 1.2};
// A rank adds a twelfth of the rank-0 strength: rank 10 is 1.83 times, rank 60 six times.
constexpr double kRankGrowth = 1.0 / 12;
// Strength at rank 10 of a tier's middle design, worn by an average villager of
// the matching castle rank, against the level's need: a tenth to spare.
constexpr double kNeedMargin = 1.1;
// Share of level 1's expeditions that four villagers of the lowest level,
// wearing the free design 1 a new game owns, clear.
constexpr double kStarterClearRate = 0.99;
// A piece of a tier's middle design at rank 0 costs this share of a clear of its level.
constexpr double kPriceShare = 0.07;
// Price grows with the square root of the strength bought.
constexpr double kPriceExponent = 0.5;
// Unlocking and the first ten rank-ups of a tier's middle design take this
// many expeditions' stones of the level before it (tier 1: of level 1).
constexpr double kStoneExpeditions = 5;
constexpr double kTier1StoneExpeditions = 4;

const std::array<int, 4> kStoneAmount = {0, 1, 5, 20};

}  // namespace

MasterDesign::MasterDesign(const GameTables& formulas) : formulas(formulas) {}

const std::array<std::array<double, 12>, MasterDesign::kLevels + 1>& MasterDesign::typedWeights() {
  // heal, strengthen, bronze 1/5/20, silver 1/5/20, gold 1/5/20
  static const std::array<std::array<double, 12>, kLevels + 1> w = {{
      {},
      {0, 1.0, 0.5, 5, 2, 0, 0.3, 0, 0, 0, 0, 0},
      {0, 1.0, 0.5, 3, 3, 1, 1.5, 0.2, 0, 0, 0, 0},
      {0, 1.0, 0.6, 1, 3, 2, 2, 0.6, 0, 0.1, 0, 0},
      {0, 1.0, 0.6, 0, 2, 3, 2, 1.5, 0.1, 0.6, 0, 0},
      {0, 1.0, 0.7, 0, 1, 3, 1, 2, 0.4, 1.2, 0.2, 0},
      {0, 1.0, 0.7, 0, 0, 3, 0, 2, 1, 1, 1, 0},
      {0, 1.0, 0.8, 0, 0, 3, 0, 1, 1.5, 1, 1, 0.3},
      {0, 1.0, 0.8, 0, 0, 3, 0, 1, 2, 0.5, 1.5, 0.6},
      {0, 1.0, 0.9, 0, 0, 3.5, 0, 0.5, 2.5, 0.5, 1.5, 1.2},
      {0, 1.0, 1.0, 0, 0, 4, 0, 0.5, 3, 0.5, 2, 1.8},
  }};
  return w;
}

std::array<double, 4> MasterDesign::expectedStones(const GameTables& tables, int level) {
  const std::vector<int> list = Main2::getItemDrawList(tables, level);
  std::array<double, 4> stones{};
  if (list.size() <= 1) return stones;
  // 30 item places (3 per floor), each holding an item 18 times in 30.
  const double perEntry = 30 * (18.0 / 30) / static_cast<double>(list.size() - 1);
  for (std::size_t i = 1; i < list.size(); ++i) {
    const int kind = list[i];
    if (kind >= 3 && kind <= 11) {
      stones[(kind - 3) / 3 + 1] += perEntry * kStoneAmount[(kind - 3) % 3 + 1];
    }
  }
  return stones;
}

std::array<double, 3> MasterDesign::expectedItems(const GameTables& tables, int level) {
  const std::vector<int> list = Main2::getItemDrawList(tables, level);
  std::array<double, 3> items{};
  if (list.size() <= 1) return items;
  const double perEntry = 30 * (18.0 / 30) / static_cast<double>(list.size() - 1);
  for (std::size_t i = 1; i < list.size(); ++i) {
    if (list[i] <= 2) items[list[i]] += perEntry;
  }
  return items;
}

long long MasterDesign::clearGold(int level) const {
  return ExpeditionReport::clearGold(formulas, level);
}

std::pair<int, int> MasterDesign::villagerLevels(int castleRank) {
  static const std::array<std::pair<int, int>, 11> ranges = {{{1, 1},
                                                              {1, 5},
                                                              {4, 10},
                                                              {8, 16},
                                                              {13, 23},
                                                              {20, 32},
                                                              {29, 43},
                                                              {40, 56},
                                                              {53, 71},
                                                              {68, 88},
                                                              {85, 99}}};
  return castleRank >= 1 && castleRank <= 10 ? ranges[castleRank] : ranges[0];
}

double MasterDesign::villagerHP(int castleRank) const {
  const auto [from, to] = villagerLevels(castleRank);
  double sum = 0;
  for (int lv = from; lv <= to; ++lv) sum += formulas.murabitoHPArray[lv];
  return sum / (to - from + 1);
}

int MasterDesign::neededStrength(int level) {
  if (need[level] == 0) need[level] = ExpeditionReport(formulas).neededStrength(level, 4, 0.9, 300);
  return need[level];
}

int MasterDesign::starterStrength() {
  if (starter == 0) {
    const int lowest = formulas.murabitoHPArray[villagerLevels(1).first];
    starter = ExpeditionReport(formulas).neededStrength(1, 4, kStarterClearRate, 300) - lowest;
  }
  return starter;
}

void MasterDesign::build() {
  buildStrength();
  buildMoney();
  buildStones();
}

void MasterDesign::buildStrength() {
  strength.assign(kKinds + 1, std::vector<int>(kRanks + 1, 0));
  for (int kind = 1; kind <= kKinds; ++kind) {
    const int tier = tierOf(kind);
    double middle = 0;
    if (tier == 1) {
      // Level 1 is a new game's first expedition: the free design 1 clears it
      // at rank 0, and designs 2 and 3 stand above it as in every tier.
      middle = starterStrength() / kTierShare[0];
    } else {
      // Middle design at rank 10 plus the villager reaches the level's need with a margin.
      middle = (kNeedMargin * neededStrength(tier) - villagerHP(tier)) / (1 + 10 * kRankGrowth);
    }
    double base = middle * kTierShare[(kind - 1) % 3];
    if (kind == 1) base = starterStrength();
    for (int r = 0; r <= kRanks; ++r) {
      int value = static_cast<int>(std::lround(base * (1 + r * kRankGrowth)));
      if (r > 0) value = std::max(value, strength[kind][r - 1] + 1);
      strength[kind][r] = value;
    }
  }
}

void MasterDesign::buildMoney() {
  money.assign(kKinds + 1, std::vector<int>(kRanks + 1, 0));
  for (int kind = 1; kind <= kKinds; ++kind) {
    const int tier = tierOf(kind);
    const double base =
        kPriceShare * static_cast<double>(clearGold(tier)) * kTierShare[(kind - 1) % 3];
    for (int r = 0; r <= kRanks; ++r) {
      const double grown =
          std::pow(static_cast<double>(strength[kind][r]) / strength[kind][0], kPriceExponent);
      // Kind 1 at rank 0 is free, so a player with nothing can always make a hero.
      int value = kind == 1 ? 5 * r : static_cast<int>(std::lround(base * grown));
      if (value >= 1000) value = static_cast<int>(std::lround(value / 10.0) * 10);
      if (r > 0) value = std::max(value, money[kind][r - 1] + 1);
      money[kind][r] = value;
    }
  }
}

std::vector<int> MasterDesign::stoneCurve(int kind, double u) const {
  std::vector<int> curve(kRanks + 1, 0);
  const double share = kTierShare[(kind - 1) % 3];
  // Unlocking costs two rank-ups; each rank costs an eighth of the first one more.
  curve[0] = static_cast<int>(std::lround(2 * u * share));
  for (int r = 1; r <= kRanks; ++r) {
    curve[r] = static_cast<int>(std::lround(u * share * (1 + (r - 1) / 8.0)));
  }
  // Kind 1 is never unlocked nor ranked up; kind 2 starts unlocked.
  if (kind == 1) std::fill(curve.begin(), curve.end(), 0);
  if (kind == 2) curve[0] = 0;
  return curve;
}

double MasterDesign::expeditionsFor(int kind, double u, const std::array<double, 4>& drops,
                                    bool unlock) const {
  const std::vector<int> curve = stoneCurve(kind, u);
  std::array<double, 4> cost{};
  for (int r = unlock ? 0 : 1; r <= 10; ++r) {
    const std::array<int, 4> split = Main2::splitStones(curve[r]);
    for (int s = 1; s <= 3; ++s) cost[s] += split[s];
  }
  double expeditions = 0;
  for (int s = 1; s <= 3; ++s) {
    if (cost[s] > 0) {
      expeditions = std::max(expeditions, drops[s] > 0 ? cost[s] / drops[s] : 1e9);
    }
  }
  return expeditions;
}

void MasterDesign::buildStones() {
  stone.assign(kKinds + 1, std::vector<int>(kRanks + 1, 0));
  GameTables weights;
  weights.shutugenItemArray = Main2::parseWeights(weightText());
  for (int tier = 1; tier <= kLevels; ++tier) {
    const int middle = 3 * tier - 1;
    const int level = tier == 1 ? 1 : tier - 1;
    const double target = tier == 1 ? kTier1StoneExpeditions : kStoneExpeditions;
    // The largest unit whose first ten ranks still fit in the target. The
    // stone split makes the need of each stone kind jump at 50 and 500, so the
    // units are scanned rather than bisected.
    const std::array<double, 4> drops = expectedStones(weights, level);
    double best = 1;
    for (double u = 1; u < 1e7; u *= 1.01) {
      if (expeditionsFor(middle, u, drops, tier != 1) <= target) best = u;
    }
    const double lo = best;
    for (int kind = 3 * tier - 2; kind <= 3 * tier; ++kind) stone[kind] = stoneCurve(kind, lo);
  }

  // Typed values: the 0.9 scaling and the group reduction undone, so the game
  // reads back exactly the designed costs.
  typedStone.assign(kKinds + 1, std::vector<int>(kRanks + 1, 0));
  auto typedFor = [](int value) {
    int typed = static_cast<int>(std::ceil(value / 0.9));
    while (static_cast<int>(std::trunc(typed * 0.9)) > value) --typed;
    while (static_cast<int>(std::trunc(typed * 0.9)) < value) ++typed;
    return typed;
  };
  for (int kind = 1; kind <= 3; ++kind) {
    for (int r = 0; r <= kRanks; ++r) typedStone[kind][r] = typedFor(stone[kind][r]);
  }
  for (int g = 4; g <= kKinds - 2; g += 3) {
    const int reduced0 = typedFor(stone[g][0]);
    int t0 = reduced0;
    while (t0 - static_cast<int>(std::trunc(t0 / 4.0)) < reduced0) ++t0;
    const int a0 = static_cast<int>(std::trunc(t0 / 4.0));
    const int a1 = static_cast<int>(std::trunc((t0 - a0) / 4.0));
    for (int kind = g; kind <= g + 2; ++kind) {
      for (int r = 0; r <= kRanks; ++r) {
        typedStone[kind][r] = typedFor(stone[kind][r]) + (r == 0 ? a0 : a1);
      }
    }
    typedStone[g][0] = t0;
  }
}

namespace {

template <typename Cell>
std::string gridToText(const std::vector<std::vector<Cell>>& grid, int kinds, int ranks) {
  std::ostringstream out;
  for (int r = 0; r <= ranks; ++r) {
    for (int k = 1; k <= kinds; ++k) out << (k > 1 ? "@" : "") << grid[k][r];
    out << "\n";
  }
  return out.str();
}

}  // namespace

std::string MasterDesign::strengthText() const {
  return gridToText(strength, kKinds, kRanks);
}
std::string MasterDesign::moneyText() const {
  return gridToText(money, kKinds, kRanks);
}
std::string MasterDesign::stoneText() const {
  return gridToText(typedStone, kKinds, kRanks);
}

std::string MasterDesign::weightText() const {
  std::ostringstream out;
  for (int level = 1; level <= kLevels; ++level) {
    for (int kind = 1; kind <= 11; ++kind)
      out << (kind > 1 ? "@" : "") << typedWeights()[level][kind];
    out << "\r";
  }
  std::string text = out.str();
  text.pop_back();
  return text;
}

void MasterDesign::write(const std::filesystem::path& dir) const {
  auto put = [&dir](const char* name, std::string text) {
    for (char& c : text) {
      if (c == '\r') c = '\n';
    }
    if (text.empty() || text.back() != '\n') text += '\n';
    std::ofstream out(dir / (std::string(name) + ".txt"), std::ios::binary);
    if (!out) throw std::runtime_error(std::string("cannot write ") + name);
    out << text;
  };
  put("soubi_tuyosa_txt", strengthText());
  put("soubi_money_txt", moneyText());
  put("soubi_kouseki_txt", stoneText());
  put("shutugen", weightText());
}
