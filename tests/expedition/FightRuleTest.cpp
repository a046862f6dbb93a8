/*
 * Checks the fight arithmetic on its own, without an expedition: damage for a given roll, damage
 * for a drawn roll, and the changes for a boss or a strengthened hero. The fixed rolls supply the
 * limits that the random test then relies on.
 */
#include "expedition/model/FightRule.h"

#include <gtest/gtest.h>

#include "data/Pro.h"

namespace {

TEST(FightRuleTest, DamageAtTheLowMiddleAndHighRoll) {
  struct Row {
    int from, to, at100, at110, at120;
  };
  // Equal strengths still do damage, and an attacker far weaker than its target does 0, not a
  // negative amount.
  const Row rows[] = {{10, 10, 3, 3, 4},
                      {100, 100, 27, 32, 36},
                      {100, 0, 46, 51, 55},
                      {200, 30, 88, 97, 106},
                      {10, 100, 0, 0, 0}};
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.from << " vs " << r.to);
    EXPECT_EQ(FightRule::get_dameji(r.from, r.to, 100), r.at100);
    EXPECT_EQ(FightRule::get_dameji(r.from, r.to, 110), r.at110);
    EXPECT_EQ(FightRule::get_dameji(r.from, r.to, 120), r.at120);
  }
}

TEST(FightRuleTest, DrawnRollStaysInsideTheFormulasRange) {
  GameRandom random(7);
  // The limits 27 and 36 are the 100 against 100 results at rolls 100 and 120.
  for (int i = 0; i < 2000; ++i) {
    const int d = FightRule::get_dameji(100, 100, random);
    ASSERT_GE(d, 27);
    ASSERT_LE(d, 36);
  }
}

TEST(FightRuleTest, BossMultipliersAndTheStrengtheningItem) {
  Pro pro;
  const auto hp = pro.getMonsHPArray();
  const auto point = pro.getMonsPointArray();
  EXPECT_EQ(FightRule::bossHp(hp[1][10]), 160);
  EXPECT_EQ(FightRule::bossPoint(point[1][10]), 320);
  EXPECT_EQ(FightRule::bossHp(hp[10][10]), 97570);
  EXPECT_EQ(FightRule::bossPoint(point[10][10]), 58545);
  // The boss strikes with HP x 0.5 and is struck against HP x 0.2.
  EXPECT_EQ(FightRule::monsAttack(160, true), 80);
  EXPECT_EQ(FightRule::monsDefence(160, true), 32);
  // Without the boss flag HP counts unchanged for both attack and defence.
  EXPECT_EQ(FightRule::monsAttack(29, false), 29);
  EXPECT_EQ(FightRule::monsDefence(29, false), 29);
  EXPECT_EQ(FightRule::heroAttack(15, true), 21);
  EXPECT_EQ(FightRule::heroAttack(15, false), 15);
}

}  // namespace
