/*
 * Follows the master text from raw files to filled game tables. The static parsers and stone
 * calculations are tested alone first, then setMsgMasta runs them together on fields supplied by a
 * reader function, and finally readMasterFiles is tried as such a reader on real files. Lines are
 * separated by carriage returns and cells by @, and the resulting tables count from 1, with index
 * 0 as a filler.
 */
#include "data/Main2.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "platform/library/AssetError.h"

namespace {

using Grid = std::vector<std::vector<double>>;

TEST(Main2Grid, FirstEmptyLineEndsTheGridAndMissingCellsStayZero) {
  // The fifth line (rank 4) is empty: rank 5 is never read.
  const Grid grid = Main2::parseGrid("1@2@3\r4@5\r6\r7@x@9\r\r99@99");
  ASSERT_EQ(grid.size(), 31u);
  ASSERT_EQ(grid[1].size(), 61u);
  EXPECT_EQ(grid[1][0], 1);
  EXPECT_EQ(grid[3][0], 3);
  // The grid is indexed by kind and then rank, the reverse of the text: the second cell of the
  // second line is kind 2, rank 1.
  EXPECT_EQ(grid[2][1], 5);
  EXPECT_EQ(grid[3][1], 0) << "cell not given";
  EXPECT_EQ(grid[1][2], 6);
  EXPECT_EQ(grid[2][3], 0) << "not a number";
  // An unreadable cell stays 0 without ending its line, so the 9 after the x still lands in kind
  // 3.
  EXPECT_EQ(grid[3][3], 9);
  EXPECT_EQ(grid[1][5], 0) << "after the empty line";
  EXPECT_EQ(grid[30][60], 0);
}

TEST(Main2Grid, ExtraColumnsAndLinesAreIgnored) {
  std::string line;
  // Each cell holds its own column number, so 30 in the last slot shows that columns 31 and 32
  // were dropped without shifting the others.
  for (int c = 1; c <= 32; ++c) line += (c > 1 ? "@" : "") + std::to_string(c);
  std::string text;
  for (int r = 0; r < 63; ++r) text += (r > 0 ? "\r" : "") + line;
  const Grid grid = Main2::parseGrid(text);
  EXPECT_EQ(grid.size(), 31u);
  EXPECT_EQ(grid[30][60], 30);
  EXPECT_EQ(grid[1].size(), 61u);
}

TEST(Main2Stones, GroupReduction) {
  Grid grid(31, std::vector<double>(61, 0));
  for (int kind = 1; kind <= 30; ++kind) {
    for (int rank = 0; rank <= 60; ++rank) grid[kind][rank] = 1000;
  }
  Main2::reduceStoneGroups(grid);
  for (int kind = 1; kind <= 3; ++kind) {
    EXPECT_EQ(grid[kind][0], 1000);
    EXPECT_EQ(grid[kind][60], 1000);
  }
  for (int kind = 4; kind <= 30; ++kind) {
    // With 1000 everywhere, rank 0 loses 250 and each later rank 187, giving 750 and 813. Kinds 1
    // to 3 are exempt.
    EXPECT_EQ(grid[kind][0], 750) << "kind " << kind;
    for (int rank = 1; rank <= 60; ++rank) ASSERT_EQ(grid[kind][rank], 813) << kind << "/" << rank;
  }
}

TEST(Main2Stones, SplitIntoBronzeSilverGold) {
  struct Case {
    int cost, bronze, silver, gold;
  };
  // Each split adds up to its cost with silver worth 20 and gold 100: 501 is 21 + 4 * 20 + 4 *
  // 100. Costs up to 50 use bronze alone, those up to 500 add silver, and gold starts at 501, so
  // the rows sit on both sides of these limits.
  const Case cases[] = {{0, 0, 0, 0},     {50, 50, 0, 0},  {51, 11, 2, 0},  {90, 10, 4, 0},
                        {500, 40, 23, 0}, {501, 21, 4, 4}, {900, 20, 9, 7}, {9000, 80, 71, 75}};
  for (const Case& c : cases) {
    EXPECT_EQ(Main2::splitStones(c.cost), (std::array<int, 4>{0, c.bronze, c.silver, c.gold}))
        << c.cost;
  }
}

TEST(Main2Weights, TimesTenAndDrawList) {
  GameTables tables;
  tables.shutugenItemArray = Main2::parseWeights("1.5@0.05@0@2\r\r3@3");
  const auto& w = tables.shutugenItemArray;
  ASSERT_GE(w.size(), 11u) << "levels 1..10 always exist";
  EXPECT_DOUBLE_EQ(w[1][1], 15);
  EXPECT_DOUBLE_EQ(w[1][2], 0.5);
  EXPECT_DOUBLE_EQ(w[1][4], 20);
  EXPECT_EQ(w[2], std::vector<double>(12, 0)) << "the empty line makes an empty row";
  EXPECT_EQ(w[3], std::vector<double>(12, 0)) << "and stops the reading";

  const std::vector<int> list = Main2::getItemDrawList(tables, 1);
  // The list repeats each kind as often as its tenfold weight, after a filler 0 at the front.
  // Weights 1.5 and 2 give 15 and 20 entries, and 0.5 is cut to none.
  ASSERT_EQ(list.size(), 1u + 15 + 20);
  EXPECT_EQ(list[0], 0);
  EXPECT_EQ(std::count(list.begin(), list.end(), 1), 15);
  EXPECT_EQ(std::count(list.begin(), list.end(), 2), 0) << "0.05 puts the kind in 0 times";
  EXPECT_EQ(std::count(list.begin(), list.end(), 4), 20);
  EXPECT_TRUE(std::is_sorted(list.begin() + 1, list.end())) << "kinds in order";
  EXPECT_EQ(Main2::getItemDrawList(tables, 2).size(), 1u);
  // A level outside the table gives the filler alone, just like a level whose weights are all 0.
  EXPECT_EQ(Main2::getItemDrawList(tables, 40).size(), 1u);
}

TEST(Main2Weights, EmptyCellEndsTheLine) {
  // Unlike the x in the grid test, an empty cell here drops the rest of the line, so the 3 is not
  // read.
  const auto w = Main2::parseWeights("1@@3");
  EXPECT_DOUBLE_EQ(w[1][1], 10);
  EXPECT_DOUBLE_EQ(w[1][3], 0);
}

TEST(Main2Text, LettersAreCodePointsAndListsStopAtEmptyLine) {
  // The third letter takes four bytes in UTF-8 and must still come out as one entry.
  EXPECT_EQ(Main2::splitCharacters("Aあ𠮷b"), (std::vector<std::string>{"", "A", "あ", "𠮷", "b"}));
  EXPECT_EQ(Main2::splitCharacters("\xE3\x81"), (std::vector<std::string>{"", "\xE3", "\x81"}))
      << "a cut-off sequence falls apart into bytes";
  EXPECT_EQ(Main2::splitLines("木の剣\r銅の剣\r\r捨てる"),
            (std::vector<std::string>{"", "木の剣", "銅の剣"}));
}

// A stone grid with kinds 4..6 at `rest` on every rank, kind 3 at 50 on rank 0
// and kind 4 at `rank0` on rank 0.
std::string stoneGrid(int rank0, int rest) {
  std::string text;
  for (int r = 0; r <= 60; ++r) {
    const int kind4 = r == 0 ? rank0 : rest;
    // Six cells per line: kinds 1 and 2 cost nothing, and kinds from 7 up are left out, so they
    // parse as 0.
    text += (r > 0 ? "\r" : "") + std::string("0@0@") + (r == 0 ? "50" : "0") + "@" +
            std::to_string(kind4) + "@" + std::to_string(rest) + "@" + std::to_string(rest);
  }
  return text;
}

// Runs setMsgMasta against an in-memory map in place of files, and notes each field name
// requested. A name absent from the map makes at() throw, which fails the test.
class Main2Fields : public ::testing::Test {
 protected:
  // A complete set of fields, small enough to read; tests change single entries.
  std::map<std::string, std::string> fields = {
      {"soubi_tuyosa_txt", "10@20@30\r11@21@31"},
      {"soubi_money_txt", "0@100"},
      {"soubi_kouseki_txt", stoneGrid(1000, 300)},
      {"shutugen", "1@1"},
      {"alpha_txt", "ABC"},
      {"alpha_txt2", "あいう"},
      {"stage_name_txt", "森\r洞窟"},
      {"soubiName_txt", "木の剣"},
      {"soubiMsg", "<font color=\"#FF0000\">よし</font>"},
  };
  std::vector<std::string> asked;
  GameTables tables;

  void parse() {
    Main2 main2(tables, [this](const std::string& name) {
      asked.push_back(name);
      return fields.at(name);
    });
    main2.setMsgMasta();
  }
};

TEST_F(Main2Fields, FillsEveryTableReadingEachFieldOnce) {
  parse();
  std::vector<std::string> expected(Main2::kFieldNames.begin(), Main2::kFieldNames.end());
  // Both lists are sorted because the order of reading does not matter, but a field read twice or
  // not at all still shows as a difference.
  std::sort(asked.begin(), asked.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(asked, expected);

  EXPECT_EQ(tables.soubiHPArray[3][1], 31);
  EXPECT_EQ(tables.soubiMoneyArray[2][0], 100);
  EXPECT_EQ(tables.soubiMoneyArray[2][60], 0);
  // Kind 3 is not reduced: 50 * 0.9 = 45 bronze.
  EXPECT_EQ(tables.soubiIshiArray[3][0], (std::array<int, 4>{0, 45, 0, 0}));
  // Kind 4 rank 0 loses 250 (750 * 0.9 = 675); later ranks lose 187 (113 * 0.9 = 101).
  EXPECT_EQ(tables.soubiIshiArray[4][0], Main2::splitStones(675));
  // Kind 5 starts at 300 and loses the 250 set by kind 4, the first of its group: 50 * 0.9 = 45.
  EXPECT_EQ(tables.soubiIshiArray[5][0], Main2::splitStones(45));
  EXPECT_EQ(tables.soubiIshiArray[6][1], Main2::splitStones(101));
  EXPECT_EQ(tables.soubiIshiArray[4][60], Main2::splitStones(101));
  // Kind 7 stays at 0, so the reduction taken from kind 4 ends with kind 6.
  EXPECT_EQ(tables.soubiIshiArray[7][0], (std::array<int, 4>{}));
  EXPECT_DOUBLE_EQ(tables.shutugenItemArray[1][2], 10);
  EXPECT_EQ(tables.alphaArray[3], "C");
  EXPECT_EQ(tables.alphaArray2[1], "あ");
  EXPECT_EQ(tables.stageNameArray[2], "洞窟");
  EXPECT_EQ(tables.soubiMsgArray[1], fields["soubiMsg"]);
  // Short lists are padded so every index the game uses exists.
  EXPECT_EQ(tables.soubiNameArray.size(), 31u);
  EXPECT_EQ(tables.soubiNameArray[30], "");
  EXPECT_EQ(tables.alphaArray.size(), 23u);
}

TEST_F(Main2Fields, ReducedStoneCostBelowZeroIsABrokenAsset) {
  // Kind 4 rank 0 of 1000 takes 187 off rank 1 of kinds 4..6, which hold less.
  fields["soubi_kouseki_txt"] = stoneGrid(1000, 100);
  try {
    parse();
    FAIL() << "expected an AssetError";
  } catch (const platform::AssetError& e) {
    EXPECT_EQ(e.file(), "soubi_kouseki_txt");
    // Kind 5 rank 0 falls below zero too (100 - 250), but the error names kind 4 rank 1 (100 -
    // 187), so the check finishes all ranks of one kind before the next.
    EXPECT_EQ(e.entry(), "kind 4 rank 1");
  }
}

class Main2Files : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test name in the path gives each test its own directory, so no file left by one is seen
    // by another.
    dir = std::filesystem::temp_directory_path() /
          ("zemo-main2-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  void write(const std::string& name, const std::string& text) {
    // Binary mode keeps the line breaks exactly as given, and the unnamed stream closes at the end
    // of the statement, so the file is complete before it is read.
    std::ofstream(dir / (name + ".txt"), std::ios::binary) << text;
  }
  std::filesystem::path dir;
};

TEST_F(Main2Files, LineBreaksBecomeCarriageReturns) {
  write("stage_name_txt", "森\r\n洞窟\n塔\n");
  // The literal is split because A and B are hex digits and would otherwise be taken into the \xBF
  // escape.
  write("alpha_txt",
        "\xEF\xBB\xBF"
        "AB\n");
  const Main2::FieldReader read = Main2::readMasterFiles(dir);
  EXPECT_EQ(read("stage_name_txt"), "森\r洞窟\r塔");
  EXPECT_EQ(read("alpha_txt"), "AB") << "no byte-order mark, no final line break";
}

TEST_F(Main2Files, MissingFileNamesIt) {
  // Creating the reader on an empty directory must succeed; the error comes only when a field is
  // asked for.
  const Main2::FieldReader read = Main2::readMasterFiles(dir);
  try {
    read("soubiMsg");
    FAIL() << "expected an AssetError";
  } catch (const platform::AssetError& e) {
    EXPECT_NE(e.file().find("soubiMsg.txt"), std::string::npos);
    EXPECT_EQ(e.entry(), "soubiMsg");
  }
}

}  // namespace
