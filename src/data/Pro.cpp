/*
 * Works out the balance numbers from power curves and small constants per level. Monster gold is
 * derived from the HP table kept in the object, so getMonsHPArray() has to run before
 * getMonsPointArray(), as formulaTables() does; the other methods need no earlier call.
 */
#include "data/Pro.h"

#include <array>
#include <cmath>

namespace {

constexpr int kLevels = 10;
constexpr int kFloors = 10;

// HP added on top of the curve for each level, and the gold factor in percent.
constexpr std::array<int, kLevels + 1> kHPAddition = {0,    0,    15,   85,    320,  1000,
                                                      2000, 3300, 7000, 12000, 18000};
constexpr std::array<int, kLevels + 1> kGoldFactor = {0, 100, 90, 80, 70, 60, 50, 45, 40, 35, 30};
constexpr std::array<int, kLevels + 1> kTakaraMoney = {0,      3000,   9000,   21000,  40000, 64000,
                                                       100000, 140000, 180000, 220000, 300000};

bool isLevel(int level) {
  return level >= 1 && level <= kLevels;
}

}  // namespace

std::vector<std::vector<int>> Pro::getMonsHPArray() {
  monsHPArray.assign(kLevels + 1, std::vector<int>(kFloors + 1, 0));
  for (int i = 1; i <= kLevels; ++i) {
    const double d = std::pow(static_cast<double>(i), 0.8);
    for (int k = 1; k <= kFloors; ++k) {
      // The powers of d combine to d^2.1, so HP grows by level and with the square root of the
      // floor. Level 1, floor 4 gives 1 * 2 * 10 = 20.
      const double curve = d * std::sqrt(static_cast<double>(k)) * 10 * std::pow(d, 0.1) * d;
      monsHPArray[i][k] = static_cast<int>(std::ceil(curve)) + kHPAddition[i];
    }
  }
  return monsHPArray;
}

std::vector<std::vector<int>> Pro::getMonsPointArray() const {
  std::vector<std::vector<int>> points(kLevels + 1, std::vector<int>(kFloors + 1, 0));
  // Without a stored HP table the loop does not run and every entry stays 0.
  for (int i = 1; i < static_cast<int>(monsHPArray.size()) && i <= kLevels; ++i) {
    for (int k = 1; k < static_cast<int>(monsHPArray[i].size()) && k <= kFloors; ++k) {
      const double hp = monsHPArray[i][k];
      // At level 1 the factor is 100 percent, so 20 HP pays 40 gold.
      points[i][k] = static_cast<int>(std::ceil(hp / 100 * kGoldFactor[i] * 2));
    }
  }
  return points;
}

std::vector<int> Pro::getMurabitoHP(int lvMax) const {
  std::vector<int> hp(lvMax >= 1 ? lvMax + 1 : 1, 0);
  // Set by hand, as the formula below would give 6 for level 1; level 2 gives 9.
  if (lvMax >= 1) hp[1] = 5;
  for (int k = 2; k <= lvMax; ++k) {
    const double square = static_cast<double>(k * k);
    hp[k] = static_cast<int>(std::ceil(5 + std::pow(square, 0.85)));
  }
  return hp;
}

std::vector<int> Pro::getShiroMoney(int /*maxShiroRank*/) const {
  std::vector<int> money(11, 0);
  // Ranks 2 to 4 follow the treasure of levels 1 to 3 and come to 4800, 14400 and 37800; later
  // ranks are fixed prices.
  money[2] = static_cast<int>(getTakaraMoney(1) * 1.6);
  money[3] = static_cast<int>(getTakaraMoney(2) * 1.6);
  money[4] = static_cast<int>(getTakaraMoney(3) * 1.8);
  money[5] = 100000;
  money[6] = 230000;
  money[7] = 380000;
  money[8] = 550000;
  money[9] = 700000;
  money[10] = 900000;
  return money;
}

int Pro::getTakaraMoney(int level) const {
  return isLevel(level) ? kTakaraMoney[level] : 0;
}

int Pro::getResipi(int level) const {
  return isLevel(level) ? 3 * level : 0;
}

GameTables Pro::formulaTables() {
  GameTables t;
  Pro pro;
  t.monsHPArray = pro.getMonsHPArray();
  t.monsPointArray = pro.getMonsPointArray();
  t.murabitoHPArray = pro.getMurabitoHP(99);
  t.shiroMoneyArray = pro.getShiroMoney(10);
  return t;
}
