/*
 * Reads a small hand-filled GameTables through its accessors, first with valid indexes and then
 * with indexes outside the tables. The accessors take any int and answer 0 or an empty string
 * where no entry exists, so callers need no range check of their own.
 */
#include "data/GameTables.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

GameTables smallTables() {
  GameTables t;
  t.murabitoHPArray = {0, 5, 9};
  t.shiroMoneyArray = {0, 0, 300};
  // Design 1 has ranks 0 and 1; design 2 has no ranks at all.
  t.soubiHPArray = {{}, {3, 4}, {}};
  // Shorter than the strength table on purpose: design 2 has no row here, whereas there it has an
  // empty one.
  t.soubiMoneyArray = {{}, {0, 50}};
  t.soubiIshiArray = {{}, {{0, 1, 2, 3}, {0, 4, 5, 6}}};
  t.soubiNameArray = {"", "木の棒"};
  t.stageNameArray = {"", "森"};
  t.alphaArray = {"", "A"};
  t.alphaArray2 = {"", "Ａ"};
  t.soubiMsgArray = {"", "msg"};
  return t;
}

}  // namespace

TEST(GameTables, HeroStrengthIsVillagerHpPlusPieceStrength) {
  const GameTables t = smallTables();
  EXPECT_EQ(t.yushaHP(1, 1, 0), 5 + 3);
  // Villager level 2 gives 9, and design 1 at rank 1 adds 4, making 13.
  EXPECT_EQ(t.yushaHP(2, 1, 1), 9 + 4);
  EXPECT_EQ(t.soubiHP(1, 1), 4);
  EXPECT_EQ(t.soubiMoney(1, 1), 50);
  EXPECT_EQ(t.shiroMoney(2), 300);
  EXPECT_EQ(t.soubiIshi(1, 1, 3), 6);
  EXPECT_EQ(t.soubiName(1), "木の棒");
  EXPECT_EQ(t.stageName(1), "森");
  EXPECT_EQ(t.murabitoLetter(1), "A");
  EXPECT_EQ(t.murabitoLetter2(1), "Ａ");
  EXPECT_EQ(t.soubiMsg(1), "msg");
}

TEST(GameTables, IndexesOutsideATableReadAsTheEmptyEntry) {
  const GameTables t = smallTables();
  // 3 is one past the end of the three-entry tables; the int limits catch index arithmetic that
  // would overflow.
  for (int bad : {-1, 3, 999, INT_MIN, INT_MAX}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(t.murabitoHP(bad), 0);
    EXPECT_EQ(t.shiroMoney(bad), 0);
    EXPECT_EQ(t.soubiHP(bad, 0), 0);
    EXPECT_EQ(t.soubiHP(1, bad), 0);
    EXPECT_EQ(t.soubiMoney(bad, 1), 0);
    EXPECT_EQ(t.soubiIshi(1, bad, 1), 0);
    EXPECT_EQ(t.yushaHP(bad, bad, bad), 0);
    EXPECT_EQ(t.soubiName(bad), "");
    EXPECT_EQ(t.stageName(bad), "");
    EXPECT_EQ(t.murabitoLetter(bad), "");
    EXPECT_EQ(t.murabitoLetter2(bad), "");
    EXPECT_EQ(t.soubiMsg(bad), "");
  }
  for (int kind : {-1, 0, 4, INT_MAX})
    EXPECT_EQ(t.soubiIshi(1, 1, kind), 0) << "stone kind " << kind;
  // A design whose rank row is empty, and a villager with no piece.
  EXPECT_EQ(t.soubiHP(2, 0), 0);
  // Design 0 has an empty rank row and adds nothing, leaving the villager's own 9.
  EXPECT_EQ(t.yushaHP(2, 0, 0), 9);
}
