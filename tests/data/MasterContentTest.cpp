// Invariants of the shipped master tables under assets/master.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "data/GameTables.h"
#include "data/Main2.h"
#include "platform/display/TextField.h"

namespace {

const std::filesystem::path kMaster = std::filesystem::path(ZEMO_SOURCE_ASSETS) / "master";

std::vector<std::string> splitAt(const std::string& text, char sep) {
  std::vector<std::string> parts;
  std::size_t start = 0, end;
  while ((end = text.find(sep, start)) != std::string::npos) {
    parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  parts.push_back(text.substr(start));
  return parts;
}

bool isNumber(const std::string& cell) {
  if (cell.empty()) return false;
  char* end = nullptr;
  std::strtod(cell.c_str(), &end);
  return end == cell.c_str() + cell.size();
}

class MasterContent : public ::testing::Test {
 protected:
  void SetUp() override {
    read = Main2::readMasterFiles(kMaster);
    Main2 main2(tables, read);
    ASSERT_NO_THROW(main2.setMsgMasta());
  }
  Main2::FieldReader read;
  GameTables tables;
};

TEST_F(MasterContent, EveryCellIsTyped) {
  for (const char* field : {"soubi_tuyosa_txt", "soubi_money_txt", "soubi_kouseki_txt"}) {
    const std::vector<std::string> lines = splitAt(read(field), '\r');
    ASSERT_EQ(lines.size(), 61u) << field;
    for (std::size_t r = 0; r < lines.size(); ++r) {
      const std::vector<std::string> cells = splitAt(lines[r], '@');
      ASSERT_EQ(cells.size(), 30u) << field << " rank " << r;
      for (const std::string& c : cells) ASSERT_TRUE(isNumber(c)) << field << " rank " << r;
    }
  }
  const std::vector<std::string> weightLines = splitAt(read("shutugen"), '\r');
  ASSERT_EQ(weightLines.size(), 10u);
  for (const std::string& line : weightLines) {
    const std::vector<std::string> cells = splitAt(line, '@');
    ASSERT_EQ(cells.size(), 11u) << line;
    for (const std::string& c : cells) ASSERT_TRUE(isNumber(c)) << line;
  }
}

TEST_F(MasterContent, StrengthAndPriceRiseWithRankAndKind) {
  for (int k = 1; k <= 30; ++k) {
    for (int r = 1; r <= 60; ++r) {
      ASSERT_GT(tables.soubiHPArray[k][r], tables.soubiHPArray[k][r - 1]) << k << "/" << r;
      ASSERT_GT(tables.soubiMoneyArray[k][r], tables.soubiMoneyArray[k][r - 1]) << k << "/" << r;
    }
    for (int r = 0; r <= 60 && k < 30; ++r) {
      ASSERT_GT(tables.soubiHPArray[k + 1][r], tables.soubiHPArray[k][r]) << k << "/" << r;
    }
  }
}

TEST_F(MasterContent, StoneCostsStayPayable) {
  // Typed costs minus the group reduction never go below 0 (setMsgMasta would
  // have refused them); check the reduced grid itself too.
  std::vector<std::vector<double>> grid = Main2::parseGrid(read("soubi_kouseki_txt"));
  Main2::reduceStoneGroups(grid);
  for (int k = 1; k <= 30; ++k) {
    for (int r = 0; r <= 60; ++r) ASSERT_GE(grid[k][r], 0) << k << "/" << r;
  }
  // Every design after the two a new game owns costs stones to unlock.
  for (int k = 3; k <= 30; ++k) {
    const auto& s = tables.soubiIshiArray[k][0];
    EXPECT_GT(s[1] + s[2] + s[3], 0) << k;
  }
}

TEST_F(MasterContent, DesignOneIsFree) {
  EXPECT_EQ(tables.soubiMoneyArray[1][0], 0);
  EXPECT_EQ(tables.soubiIshiArray[1][0], (std::array<int, 4>{}));
  EXPECT_GT(tables.soubiHPArray[1][0], 0);
}

TEST_F(MasterContent, WeightsAreWholeTenthsAndDropOnlyFloorItems) {
  for (int level = 1; level <= 10; ++level) {
    const std::vector<int> list = Main2::getItemDrawList(tables, level);
    double typedTotal = 0;
    for (int kind = 1; kind <= 11; ++kind) typedTotal += tables.shutugenItemArray[level][kind];
    // A weight like 0.6 must not lose its last entry to floating point.
    EXPECT_EQ(list.size() - 1, static_cast<std::size_t>(std::lround(typedTotal))) << level;
    for (std::size_t i = 1; i < list.size(); ++i) ASSERT_LE(list[i], 11);
  }
}

TEST_F(MasterContent, NamesLettersAndMessages) {
  for (int k = 1; k <= 30; ++k) {
    ASSERT_FALSE(tables.soubiNameArray[k].empty()) << k;
    // The message box shows the line as formatted text: every tag must be
    // understood, the design's name shown in colour and bold, two lines at most.
    platform::TextField box;
    box.setHtmlText(tables.soubiMsgArray[k]);
    EXPECT_EQ(box.text().find('<'), std::string::npos) << "message " << k;
    EXPECT_LE(std::count(box.text().begin(), box.text().end(), '\r'), 1) << "message " << k;
    bool nameStands = false;
    for (const platform::TextRun& run : box.runs()) {
      nameStands |= run.text == tables.soubiNameArray[k] && run.bold && run.color != box.color;
    }
    EXPECT_TRUE(nameStands) << "message " << k << ": " << tables.soubiMsgArray[k];
  }
  EXPECT_EQ(tables.soubiNameArray.size(), 31u);
  EXPECT_EQ(tables.soubiMsgArray.size(), 31u);
  ASSERT_EQ(tables.stageNameArray.size(), 11u);
  for (int l = 1; l <= 10; ++l) EXPECT_FALSE(tables.stageNameArray[l].empty()) << l;
  ASSERT_GE(tables.alphaArray.size(), 23u);
  ASSERT_GE(tables.alphaArray2.size(), 23u);
  for (int n = 1; n <= 22; ++n) {
    EXPECT_FALSE(tables.alphaArray[n].empty());
    EXPECT_FALSE(tables.alphaArray2[n].empty());
  }
}

}  // namespace

namespace {

// The numeric grids are generated by the balance designer: the shipped text
// must be what it writes, and its fight model must follow the damage examples.
TEST(MasterDesign, ShippedGridsMatchTheBalanceDesign) {
  const std::filesystem::path tool =
      std::filesystem::path(ZEMO_BUILD_DIR) / "tools" / "balance" / "zemo-balance";
  if (!std::filesystem::exists(tool)) GTEST_SKIP() << "zemo-balance not built";
  const std::string command = "'" + tool.string() + "' --check --master '" +
                              (std::filesystem::path(ZEMO_SOURCE_ASSETS) / "master").string() +
                              "' > /dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0) << "run " << tool << " --check";
}

}  // namespace
