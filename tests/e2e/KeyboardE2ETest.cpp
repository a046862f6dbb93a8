#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "e2e/E2ESave.h"
#include "e2e/GameRun.h"
#include "platform/display/Image.h"
#include "platform/store/Store.h"
#include "state/SaveData.h"

namespace fs = std::filesystem;

namespace {

// The keyboard script with every key swapped for the pad button that does
// the same (Return is a, Escape is b).
fs::path padScript(const fs::path& work) {
  std::ifstream in(e2eScript("keys_first_expedition.txt"));
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto swap = [&text](const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
      text.replace(at, from.size(), to);
    }
  };
  swap("key Return", "pad a");
  swap("key Escape", "pad b");
  const fs::path out = work / "pad_first_expedition.txt";
  std::ofstream(out) << text;
  return out;
}

}  // namespace

// A fresh game played to the result of the first expedition and back to the
// castle without a single tap: once from the keyboard, once from a pad.
TEST(KeyboardE2E, FreshGameToTheFirstResultAndBackWithoutATap) {
  for (const bool pad : {false, true}) {
    SCOPED_TRACE(pad ? "pad" : "keys");
    const fs::path work = freshWork(pad ? "pad" : "keys");
    const fs::path script = pad ? padScript(work) : e2eScript("keys_first_expedition.txt");
    for (const std::string& line : readLines(script)) {
      ASSERT_FALSE(line.starts_with("tap") || line.starts_with("drag")) << line;
      if (pad) {
        ASSERT_FALSE(line.starts_with("key")) << line;
      }
    }
    const GameRun run = runGame(script, work / "data", work, "--no-promo --seed 1");
    ASSERT_EQ(run.code, 0) << "see " << (work / "data").string() << ".err";
    ASSERT_EQ(run.lines.size(), 6u);
    // The result is up with its close button focused; the way back closes it.
    EXPECT_NE(run.lines[0].find("\"visible\":true"), std::string::npos) << run.lines[0];
    EXPECT_EQ(run.lines[1], "\"close_btn\"");
    // Back at the castle the new level's notice opens on its OK, and once it
    // is closed the castle has nothing a Return would press by itself.
    EXPECT_EQ(run.lines[2], "\"ok_btn\"");
    EXPECT_EQ(run.lines[3], "null");
    EXPECT_NE(run.lines[4].find("\"visible\":true"), std::string::npos) << run.lines[4];
    EXPECT_EQ(run.lines[5], "2");
    platform::Store so("zemo", work / "data");
    EXPECT_EQ(so.getInt("now_stage"), 2);
  }
}

// A key or pad button SDL does not know is refused before the game runs.
TEST(KeyboardE2E, UnknownKeyOrPadButtonIsRefusedAtTheCheck) {
  const fs::path work = freshWork("keys-bad");
  const struct {
    const char* line;
    const char* says;
  } cases[] = {
      {"key Retrun", "unknown key Retrun"},
      {"key", "key needs a name"},
      {"pad z", "unknown pad button z"},
      {"key Shift+", "unknown key Shift+"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const fs::path script = work / "bad.txt";
    std::ofstream(script) << "wait 1\n" << c.line << "\nshot never.png\n";
    const GameRun run = runGame(script, work / "data", work);
    EXPECT_EQ(run.code, 2);
    const auto err = readLines(work / "data.err");
    ASSERT_FALSE(err.empty());
    EXPECT_NE(err.back().find(c.says), std::string::npos) << err.back();
    EXPECT_FALSE(fs::exists(work / "never.png"));
  }
}

namespace {

// Pixels of the focus ring's yellow band in a screenshot.
int ringPixels(const fs::path& png) {
  const auto img = platform::Image::loadPng(png, png.filename().string());
  if (!img) return -1;
  int n = 0;
  const auto& px = img->rgba();
  for (size_t i = 0; i + 3 < px.size(); i += 4)
    n += px[i] == 255 && px[i + 1] == 232 && px[i + 2] == 32;
  return n;
}

}  // namespace

// The ring is drawn around the focused button on every kind of screen, on a
// desktop and a tall phone, and the mouse hides it again.
TEST(KeyboardE2E, FocusRingOnEachScreenUntilTheMouseIsUsed) {
  for (const char* device : {"desktop", "ios-tall"}) {
    SCOPED_TRACE(device);
    const fs::path work = freshWork(std::string("focus-screens-") + device);
    const fs::path data = work / "data";
    fs::create_directories(data);
    writeFourNewHeroes(data, 3);
    const GameRun run = runGame(e2eScript("focus_screens.txt"), data, work,
                                std::string("--seed 5 --no-promo --device ") + device);
    ASSERT_EQ(run.code, 0) << "see " << data.string() << ".err";
    // Where the focus opens on each screen, and where the keys take it.
    const std::vector<std::string> focus = {
        "\"boken_btn\"", "\"shop_btn\"",  "\"btn1\"",   "\"msg_mc\"", "\"b3\"", "\"b1\"",
        "\"start_btn\"", "\"speed_btn\"", "\"ok_btn\"", "null",       "null"};
    EXPECT_EQ(run.lines, focus);
    const int hidden = ringPixels(work / "focus_after_mouse.png");
    EXPECT_GE(hidden, 0);
    for (const char* shot :
         {"focus_castle.png", "focus_shop.png", "focus_map.png", "focus_expedition.png",
          "focus_prompt.png", "focus_before_mouse.png"}) {
      SCOPED_TRACE(shot);
      EXPECT_GT(ringPixels(work / shot), hidden + 500);
    }
    if (!HasFailure()) fs::remove_all(work);
  }
}
