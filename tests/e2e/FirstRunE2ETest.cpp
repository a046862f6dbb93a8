#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/OP.h"
#include "e2e/GameRun.h"
#include "platform/display/Image.h"

namespace fs = std::filesystem;

namespace {

struct Rgb {
  int r, g, b;
};

Rgb pixel(const platform::Image& img, int x, int y) {
  const auto* p = &img.rgba()[(size_t(y) * img.width() + x) * 4];
  return {p[0], p[1], p[2]};
}

// How many pixels of a stage rectangle are near white (drawn words).
int whitePixels(const platform::Image& img, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const Rgb c = pixel(img, x, y);
      if (c.r > 230 && c.g > 230 && c.b > 230) ++n;
    }
  }
  return n;
}

}  // namespace

// A first launch on a fresh data folder: title, press, the whole opening
// tapped through page by page, then the castle screen.
TEST(FirstRunE2E, TitleOpeningTappedThroughThenTheCastle) {
  const fs::path shots = fs::path(ZEMO_BUILD_DIR) / "e2e";
  fs::create_directories(shots);
  const fs::path work =
      fs::temp_directory_path() / ("zemo-e2e-first-" + std::to_string(::getpid()));
  fs::remove_all(work);
  fs::create_directories(work / "data");

  // Pages shot on the way: the first, one of the run of stops, the last.
  const std::vector<int> shotStops = {56, 130, 476};
  std::ostringstream script;
  script << "wait 60\n"
         << "shot " << (shots / "first-run-title.png").string() << "\n"
         << "tap 320 480\n";
  int frame = 1;  // the opening's frame once the press has started it
  for (int stop : OP::tapStops()) {
    // The timeline waits at each stop, so a few spare ticks are harmless.
    script << "wait " << (stop - frame + 3) << "\n";
    for (int s : shotStops) {
      if (s == stop) {
        script << "shot " << (shots / ("first-run-op-" + std::to_string(s) + ".png")).string()
               << "\n";
      }
    }
    script << "tap 320 480\n";
    frame = stop + 1;
  }
  script << "wait " << (OP::kLastFrame - frame + 200) << "\n"
         << "print element gameScene\n"
         << "print store zemo\n"
         << "quit\n";
  const fs::path scriptFile = work / "first-run.txt";
  std::ofstream(scriptFile) << script.str();

  const GameRun run = runGame(scriptFile, work / "data");
  ASSERT_EQ(run.code, 0) << "see " << (work / "data").string() << ".err";
  ASSERT_EQ(run.lines.size(), 2u);
  const auto scene = nlohmann::json::parse(run.lines[0]);
  EXPECT_EQ(scene.at("visible"), true);
  const auto save = nlohmann::json::parse(run.lines[1]);
  EXPECT_EQ(save.at("op"), 1);
  EXPECT_EQ(save.at("pushFlg"), 1);
  EXPECT_EQ(save.at("ini"), 1);
  EXPECT_EQ(save.at("ed"), 0);
  EXPECT_EQ(save.at("day"), 5);
  EXPECT_EQ(save.at("shiroRank"), 1);
  EXPECT_EQ(save.at("now_stage"), 1);
  EXPECT_EQ(save.at("bokenStat"), 0);
  EXPECT_EQ(save.at("point"), 0);
  // op was flushed when the opening finished: it is on disk, not only in memory.
  std::ifstream onDisk(work / "data" / "zemo.json");
  EXPECT_EQ(nlohmann::json::parse(onDisk).at("op"), 1);

  // The title: the golden logo over the night sky.
  const auto title = platform::Image::loadPng(shots / "first-run-title.png", "title");
  ASSERT_EQ(title->width(), 640);
  int gold = 0;
  for (int y = 170; y < 300; ++y) {
    for (int x = 180; x < 540; ++x) {
      const Rgb c = pixel(*title, x, y);
      if (c.r > 200 && c.g > 150 && c.b < 120) ++gold;
    }
  }
  EXPECT_GT(gold, 3000);
  // Each page: words in the message box (y 680 to 880), the speaker's name on
  // its light plate above it.
  for (int s : shotStops) {
    SCOPED_TRACE("page at " + std::to_string(s));
    const auto page =
        platform::Image::loadPng(shots / ("first-run-op-" + std::to_string(s) + ".png"), "page");
    EXPECT_GT(whitePixels(*page, 40, 700, 600, 860), 1500);
    const Rgb plate = pixel(*page, 200, 636);
    EXPECT_GT(plate.r, 220);
    EXPECT_GT(plate.g, 200);
    EXPECT_LT(plate.b, 215);
    // The box itself is dark behind the words.
    const Rgb box = pixel(*page, 560, 720);
    EXPECT_LT(box.r + box.g + box.b, 300);
  }
  fs::remove_all(work);
}
