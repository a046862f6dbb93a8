/*
 * Pins the values of the monster, villager, castle and treasure tables that Pro computes or holds.
 * Tables are indexed by level from 1, monster tables then by floor from 1, and index 0 is a
 * filler. Gold is worked out from the HP table last built in the same Pro object, so the two calls
 * have an order.
 */
#include "data/Pro.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Drops the filler at index 0, so the expected rows list floors 1 to 10 only.
std::vector<int> floors(const std::vector<std::vector<int>>& table, int level) {
  return std::vector<int>(table[level].begin() + 1, table[level].end());
}

class ProTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come before the gold call: without an HP table, gold reads as 0, as the fresh object
    // below shows.
    hp = pro.getMonsHPArray();
    gold = pro.getMonsPointArray();
  }
  Pro pro;
  std::vector<std::vector<int>> hp, gold;
};

TEST_F(ProTest, MonsterHPRows) {
  ASSERT_EQ(hp.size(), 11u);
  EXPECT_EQ(floors(hp, 1), (std::vector<int>{10, 15, 18, 20, 23, 25, 27, 29, 30, 32}));
  EXPECT_EQ(floors(hp, 2), (std::vector<int>{48, 61, 71, 80, 87, 94, 100, 106, 112, 117}));
  EXPECT_EQ(floors(hp, 5),
            (std::vector<int>{1150, 1212, 1259, 1299, 1335, 1366, 1396, 1423, 1449, 1473}));
  EXPECT_EQ(floors(hp, 10), (std::vector<int>{18479, 18677, 18830, 18958, 19071, 19173, 19267,
                                              19354, 19436, 19514}));
}

TEST_F(ProTest, MonsterGoldRows) {
  EXPECT_EQ(floors(gold, 1), (std::vector<int>{20, 30, 36, 40, 46, 50, 54, 58, 60, 64}));
  // Gold is HP times a factor that falls with level, rounded up. Level 2 uses 1.8, so 48 gives
  // 86.4 and then 87; level 10 uses 0.6, so 18479 gives 11087.4 and then 11088.
  EXPECT_EQ(floors(gold, 2), (std::vector<int>{87, 110, 128, 144, 157, 170, 180, 191, 202, 211}));
  const std::vector<int> level6{2203, 2287, 2352, 2406, 2454, 2498, 2537, 2574, 2609, 2642};
  EXPECT_EQ(floors(gold, 6), level6);
  // At level 6 the factor is 1, so gold and HP are the same row.
  EXPECT_EQ(floors(hp, 6), level6);
  EXPECT_EQ(floors(gold, 10), (std::vector<int>{11088, 11207, 11298, 11375, 11443, 11504, 11561,
                                                11613, 11662, 11709}));
}

TEST_F(ProTest, RoundingAndBosses) {
  // The ceiling of 29 / 100 * 100 * 2 is 58: the product must not drift up to 59.
  EXPECT_EQ(hp[1][8], 29);
  EXPECT_EQ(gold[1][8], 58);
  // The boss is the floor-10 monster five times over.
  EXPECT_EQ(hp[1][10] * 5, 160);
  EXPECT_EQ(gold[1][10] * 5, 320);
  EXPECT_EQ(hp[10][10] * 5, 97570);
  EXPECT_EQ(gold[10][10] * 5, 58545);
}

TEST_F(ProTest, GoldFollowsTheLatestHPTable) {
  Pro fresh;
  EXPECT_EQ(fresh.getMonsPointArray()[1][1], 0) << "no HP table yet";
}

TEST(ProTables, VillagerHP) {
  const std::vector<int> hp = Pro().getMurabitoHP(99);
  // The argument is the highest level wanted, and the filler at index 0 makes the size one larger.
  ASSERT_EQ(hp.size(), 100u);
  const std::pair<int, int> cases[] = {{1, 5},    {2, 9},     {3, 12},    {4, 16},
                                       {5, 21},   {10, 56},   {20, 168},  {40, 535},
                                       {53, 859}, {68, 1309}, {85, 1911}, {99, 2475}};
  for (auto [level, value] : cases) EXPECT_EQ(hp[level], value) << "level " << level;
}

TEST(ProTables, CastlePricesTreasureAndKinds) {
  Pro pro;
  // The first 0 is the filler; the second is the price of castle level 1, which costs nothing.
  EXPECT_EQ(pro.getShiroMoney(10), (std::vector<int>{0, 0, 4800, 14400, 37800, 100000, 230000,
                                                     380000, 550000, 700000, 900000}));
  EXPECT_EQ(pro.getShiroMoney(3).size(), 11u) << "the argument does not shorten the list";

  const int treasure[] = {3000, 9000, 21000, 40000, 64000, 100000, 140000, 180000, 220000, 300000};
  for (int level = 1; level <= 10; ++level) {
    EXPECT_EQ(pro.getTakaraMoney(level), treasure[level - 1]);
    EXPECT_EQ(pro.getResipi(level), 3 * level);
  }
  // Levels outside 1 to 10 pay 0 instead of reading past the list.
  EXPECT_EQ(pro.getTakaraMoney(0), 0);
  EXPECT_EQ(pro.getTakaraMoney(11), 0);
  EXPECT_EQ(pro.getResipi(0), 0);
}

}  // namespace
