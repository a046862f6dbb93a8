#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "e2e/E2ESave.h"
#include "e2e/GameRun.h"
#include "platform/display/Image.h"
#include "platform/store/Store.h"
#include "state/SaveData.h"

namespace fs = std::filesystem;

namespace {

void expectDismissed(const fs::path& data) {
  platform::Store so("zemo", data);
  EXPECT_EQ(so.getInt("bokenStat"), 0);
  EXPECT_EQ(so.getInt("yushaNum"), 0);
  EXPECT_EQ(so.getInt("kakutokuPoint"), 0);
  EXPECT_EQ(so.getInt("day"), 6);
  EXPECT_TRUE(platform::Store("zemostage", data).data().empty());
  for (int n = 1; n <= 4; ++n) {
    EXPECT_TRUE(platform::Store(SaveData::yushaStoreName(n), data).data().empty()) << n;
  }
}

// Whether a `print element` line shows the element.
bool visible(const std::string& printed) {
  return nlohmann::json::parse(printed).at("visible").get<bool>();
}

}  // namespace

// The four heroes a new game makes from its four starting pieces clear level 1:
// its treasure, the result, the level-open popup back at the castle, and
// level 2 open in the expedition map.
TEST(ExpeditionE2E, FirstExpeditionFromAFreshGameClearsLevelOne) {
  const fs::path work = freshWork("first-expedition");
  const GameRun run =
      runGame(e2eScript("first_expedition.txt"), work / "data", work, "--seed 7 --no-promo");
  ASSERT_EQ(run.code, 0) << "see " << (work / "data").string() << ".err";
  ASSERT_EQ(run.lines.size(), 13u);
  EXPECT_EQ(run.lines[0], "1");  // under way while running
  EXPECT_TRUE(visible(run.lines[1])) << "the treasure popup of level 1";
  EXPECT_TRUE(visible(run.lines[2])) << "the result popup's close button";
  const auto clearPop = nlohmann::json::parse(run.lines[3]);
  EXPECT_EQ(clearPop.at("visible"), true);
  EXPECT_EQ(clearPop.at("frame"), 1);  // level open, not the all-clear
  EXPECT_EQ(run.lines[4], "0");
  EXPECT_EQ(run.lines[5], "0");
  EXPECT_EQ(run.lines[6], "6");
  EXPECT_EQ(run.lines[7], "2");  // now_stage
  EXPECT_EQ(run.lines[8], "{}");
  EXPECT_TRUE(visible(run.lines[9])) << "level 1 marked cleared";
  EXPECT_TRUE(visible(run.lines[10])) << "level 2 marked open";
  EXPECT_FALSE(visible(run.lines[11])) << "level 3 still closed";
  const auto mark = nlohmann::json::parse(run.lines[12]);
  EXPECT_EQ(mark.at("visible"), true);
  EXPECT_EQ(mark.at("frame"), 2);  // level 2 chosen on the map
  expectDismissed(work / "data");
  platform::Store so("zemo", work / "data");
  EXPECT_EQ(so.getInt("takara1"), 1);
  EXPECT_GE(so.getInt("point"), 3000);  // the treasure money and the monsters' gold
  for (const char* shot :
       {"boken_1_setup.png", "boken_3_start_banner.png", "boken_5_treasure.png",
        "boken_6_result.png", "boken_7_castle_level_open.png", "boken_8_map_level2_open.png"}) {
    EXPECT_TRUE(fs::exists(work / shot)) << shot;
  }
  fs::remove_all(work);
}

// Killed mid-run and started again: the title leads back into the
// expedition, which offers to resume and then runs to its result.
TEST(ExpeditionE2E, KilledMidRunResumesFromTheStores) {
  const fs::path work = freshWork("expedition-kill");
  std::vector<std::string> lines = readLines(e2eScript("first_expedition.txt"));
  {
    std::ofstream out(work / "until_kill.txt");
    for (const auto& l : lines) {
      if (l.rfind("# watched to the clear", 0) == 0) break;
      out << l << "\n";
    }
    out << "kill\n";
  }
  const GameRun first =
      runGame(work / "until_kill.txt", work / "data", work, "--seed 7 --no-promo");
  ASSERT_EQ(first.code, 0) << "see " << (work / "data").string() << ".err";
  platform::Store mid("zemo", work / "data");
  ASSERT_EQ(mid.getInt("bokenStat"), 1);
  ASSERT_EQ(mid.getInt("yushaNum"), 4);
  const auto floorsAtKill = platform::Store("zemostage", work / "data").data();
  EXPECT_FALSE(floorsAtKill.empty());
  {
    std::ofstream out(work / "resume.txt");
    // A later launch opens with the full-screen advert over the title: the
    // player closes it first.
    out << "wait 60\npress zengamen.haikei.close_btn\nwait 10\n"
           "tap 320 600\nwait 80\nshot boken_7_resume_prompt.png\n"
           "print element saikai_pop\nprint store zemostage\n"
           "tap saikai_pop.ok_btn\nwait 6000\nprint element takara_pop2\n"
           "tap takara_pop2.ok_btn\nwait 260\nprint element kekkaPop.close_btn\n"
           "tap kekkaPop.close_btn\nwait 120\nquit\n";
  }
  const GameRun second = runGame(work / "resume.txt", work / "data", work, "--seed 7");
  ASSERT_EQ(second.code, 0) << "see " << (work / "data").string() << ".err";
  ASSERT_EQ(second.lines.size(), 4u);
  EXPECT_TRUE(visible(second.lines[0])) << "the resume prompt";
  // The floors come back as they were last saved: the same items in the same
  // places, taken ones still taken, beaten monsters still beaten.
  const auto floorsResumed = nlohmann::json::parse(second.lines[1]);
  for (const auto& [key, value] : floorsAtKill.items()) {
    if (key.find("hp_now") != std::string::npos) continue;
    EXPECT_EQ(floorsResumed.value(key, nlohmann::json()), value) << key;
  }
  // The resumed run finishes: level 1 cleared, its treasure, the result.
  EXPECT_TRUE(visible(second.lines[2])) << "the treasure popup of level 1";
  EXPECT_TRUE(visible(second.lines[3])) << "the result popup's close button";
  expectDismissed(work / "data");
  EXPECT_EQ(platform::Store("zemo", work / "data").getInt("now_stage"), 2);
  fs::remove_all(work);
}

// From a save at level 10 with a strong party: level 10 cleared, the
// all-clear popup on the castle, and the ending after its OK.
TEST(ExpeditionE2E, LastLevelClearedLeadsToTheAllClearAndTheEnding) {
  const fs::path work = freshWork("last-level");
  const fs::path data = work / "data";
  fs::create_directories(data);
  const nlohmann::json so = {{"op", 1},       {"firstFlg", 1},   {"ini", 1},        {"day", 40},
                             {"yushaNum", 4}, {"now_stage", 10}, {"shiroRank", 10}, {"review", 9}};
  std::ofstream(data / "zemo.json") << so.dump();
  int look = 3;
  for (int n = 1; n <= 4; ++n) {
    const nlohmann::json hero = {
        {"murabitoNo", look += 3}, {"murabitoLv", 99}, {"soubiNo", 30}, {"soubiRank", 60}};
    std::ofstream(data / (SaveData::yushaStoreName(n) + ".json")) << hero.dump();
  }
  const GameRun run = runGame(e2eScript("last_level.txt"), data, work, "--seed 3 --no-promo");
  ASSERT_EQ(run.code, 0) << "see " << data.string() << ".err";
  ASSERT_GE(run.lines.size(), 3u);
  EXPECT_EQ(run.lines[0], "1");  // allClear
  EXPECT_EQ(run.lines[1], "2");  // the all-clear popup is due
  const auto pop = nlohmann::json::parse(run.lines[2]);
  EXPECT_EQ(pop.at("visible"), true);
  EXPECT_EQ(pop.at("frame"), 2);
  platform::Store after("zemo", data);
  EXPECT_EQ(after.getInt("bokenStat"), 0);
  EXPECT_EQ(after.getInt("now_stage"), 10);
  for (const char* shot : {"last_2_treasure.png", "last_4_all_clear.png", "last_5_ending.png"}) {
    EXPECT_TRUE(fs::exists(work / shot)) << shot;
  }
  fs::remove_all(work);
}

// The screens of one expedition shot on a desktop and a tall phone: the run
// reaches its result on both, and the footer's two item buttons show two
// different items.
TEST(ExpeditionE2E, ScreensOfARunOnDesktopAndTallPhone) {
  const char* shots[] = {
      "screens_01_setup.png",      "screens_02_select.png",      "screens_03_start_banner.png",
      "screens_04_pickup.png",     "screens_05_fight.png",       "screens_06_heal.png",
      "screens_07_strengthen.png", "screens_08_floor5.png",      "screens_09_floor10.png",
      "screens_10_floor1.png",     "screens_11_stop_prompt.png", "screens_12_result.png"};
  for (const char* device : {"desktop", "ios-tall"}) {
    SCOPED_TRACE(device);
    const fs::path work = freshWork(std::string("expedition-screens-") + device);
    const fs::path data = work / "data";
    fs::create_directories(data);
    writeFourNewHeroes(data, 1);
    const GameRun run = runGame(e2eScript("expedition_screens.txt"), data, work,
                                std::string("--seed 5 --no-promo --device ") + device);
    ASSERT_EQ(run.code, 0) << "see " << data.string() << ".err";
    ASSERT_EQ(run.lines.size(), 3u);
    EXPECT_EQ(nlohmann::json::parse(run.lines[2]).at("visible"), true);
    for (const char* shot : shots) EXPECT_TRUE(fs::exists(work / shot)) << shot;
    if (std::string(device) == "desktop") {
      // A 40 px square inside each button's item picture, where the button is.
      const auto banner = platform::Image::loadPng(work / shots[2], "banner");
      ASSERT_NE(banner, nullptr);
      auto corner = [&](int line) {
        const auto e = nlohmann::json::parse(run.lines[static_cast<std::size_t>(line)]);
        return std::pair<int, int>{static_cast<int>(e.at("stageX").get<double>()) + 30,
                                   static_cast<int>(e.at("stageY").get<double>()) + 34};
      };
      const auto [x1, y1] = corner(0);
      const auto [x2, y2] = corner(1);
      ASSERT_LE(std::max(y1, y2) + 40, banner->height());
      int differ = 0;
      for (int dy = 0; dy < 40; ++dy) {
        for (int dx = 0; dx < 40; ++dx) {
          const auto* a =
              &banner->rgba()[(static_cast<size_t>(y1 + dy) * banner->width() + x1 + dx) * 4];
          const auto* b =
              &banner->rgba()[(static_cast<size_t>(y2 + dy) * banner->width() + x2 + dx) * 4];
          differ += a[0] != b[0] || a[1] != b[1] || a[2] != b[2];
        }
      }
      EXPECT_GT(differ, 100) << "both item buttons show the same picture";
    }
    fs::remove_all(work);
  }
}
