#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "e2e/GameRun.h"
#include "state/SaveData.h"

namespace fs = std::filesystem;

namespace {

// A save with four heroes of level 1 and level 1 open, as a player has it
// after making the party.
void writeParty(const fs::path& data) {
  fs::create_directories(data);
  const nlohmann::json so = {{"op", 1},       {"firstFlg", 1},  {"ini", 1},    {"day", 12},
                             {"yushaNum", 4}, {"now_stage", 1}, {"review", 9}, {"shiroRank", 3}};
  std::ofstream(data / "zemo.json") << so.dump();
  for (int n = 1; n <= 4; ++n) {
    const nlohmann::json hero = {
        {"murabitoNo", 2 + 3 * n}, {"murabitoLv", 1}, {"soubiNo", 1}, {"soubiRank", 0}};
    std::ofstream(data / (SaveData::yushaStoreName(n) + ".json")) << hero.dump();
  }
}

bool inside(const nlohmann::json& box, const nlohmann::json& window) {
  const double top = box[1], bottom = box[1].get<double>() + box[3].get<double>();
  const double wTop = window[1], wBottom = window[1].get<double>() + window[3].get<double>();
  return top >= wTop && bottom <= wBottom;
}

}  // namespace

// A level-1 expedition watched tick by tick from the set-out to the clear:
// the lead hero's figure is inside the floor column's window on every tick,
// but for the seconds after the player dragged the column away, which the
// camera lets the player have before it brings the lead back.
TEST(FloorCameraE2E, TheLeadHeroStaysInTheWindowFromSetOutToTheClear) {
  const fs::path work = freshWork("floor-camera");
  writeParty(work / "data");
  constexpr int kDragAt = 1500;  // rules' ticks after the start, mid-column
  constexpr int kTicks = 4600;   // past the clear of this seed
  {
    std::ofstream out(work / "camera.txt");
    out << "wait 60\ntap 320 600\nwait 120\ntap fotter.boken_btn\nwait 12\n"
           "tap bokenPop.map.b1\nwait 12\ntap bokenPop.select_pop.start_btn\nwait 30\n";
    for (int t = 0; t < kTicks; ++t) {
      // The player pulls the column down by 300 px, to the floors above.
      if (t == kDragAt) out << "drag 320 180 320 480 10\n";
      out << "wait 1\nprint camera\n";
    }
    out << "quit\n";
  }
  const GameRun run = runGame(work / "camera.txt", work / "data", work, "--seed 5 --no-promo");
  ASSERT_EQ(run.code, 0) << "see " << (work / "data").string() << ".err";
  ASSERT_EQ(run.lines.size(), static_cast<std::size_t>(kTicks));

  // How long after following resumes the glide may take to bring the lead in.
  constexpr int kGlideTicks = 36;
  int checked = 0, held = 0, sinceResume = kGlideTicks, deepest = 0;
  bool cleared = false, dragSeen = false;
  double before = 0;
  for (int i = 0; i < kTicks && !cleared; ++i) {
    const auto j = nlohmann::json::parse(run.lines[static_cast<std::size_t>(i)]);
    cleared = j.at("clear") == 1;
    if (i == kDragAt) {
      // The drag took the column over at once: it stands where the finger left it.
      EXPECT_FALSE(j.at("following").get<bool>());
      EXPECT_GT(j.at("offset").get<double>() - before, 250) << "the drag moved the column";
      dragSeen = true;
    }
    before = j.at("offset").get<double>();
    if (!j.at("following").get<bool>()) {
      ++held;
      sinceResume = 0;
      continue;
    }
    if (j.at("lead") == 0) continue;  // not set out yet
    deepest = std::max(deepest, j.at("floor").get<int>());
    if (sinceResume++ < kGlideTicks) continue;
    ++checked;
    ASSERT_TRUE(j.at("figure").is_array()) << run.lines[static_cast<std::size_t>(i)];
    EXPECT_TRUE(j.at("shown").get<bool>()) << run.lines[static_cast<std::size_t>(i)];
    EXPECT_TRUE(inside(j.at("figure"), j.at("window"))) << run.lines[static_cast<std::size_t>(i)];
  }
  EXPECT_TRUE(cleared) << "the run did not reach the clear";
  EXPECT_TRUE(dragSeen);
  // Held from the lift for the resume delay (and the ticks the drag itself took).
  EXPECT_GE(held, 60);
  EXPECT_LE(held, 80);
  EXPECT_EQ(deepest, 10);
  EXPECT_GT(checked, 3000);
  fs::remove_all(work);
}
