/*
 * Checks the shared helpers for random draws, full-width digits, opening web addresses and tinting
 * display objects. Each random test seeds its own GameRandom, so results repeat from run to run.
 * The web tests replace the launcher with a function that records or throws, while the spawn test
 * runs a real child process through a temporary PATH and reads back what it wrote.
 */
#include "common/MyUtil.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/net/BrowserOpener.h"

namespace {

TEST(MyUtilRandom, SingleValueRange) {
  GameRandom random(1);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(MyUtil::xGetRandom(random, 5, 5), 5);
}

TEST(MyUtilRandom, CoversTheRangeEvenlyAndNeverLeavesIt) {
  GameRandom random(42);
  std::array<int, 32> counts{};
  const int draws = 30000;
  for (int i = 0; i < draws; ++i) {
    const int v = MyUtil::xGetRandom(random, 1, 30);
    // The range is asserted before counting, since a stray value would index outside the array.
    ASSERT_GE(v, 1);
    ASSERT_LE(v, 30);
    ++counts[v];
  }
  for (int v = 1; v <= 30; ++v) {
    // 1000 expected per value; 6 standard deviations either side.
    EXPECT_GT(counts[v], 810) << v;
    EXPECT_LT(counts[v], 1190) << v;
  }
}

TEST(MyUtilRandom, StreamsOfOneSeedRepeatEachOtherWhateverIsDrawnElsewhere) {
  GameRandom a(7), b(7), other(7);
  std::vector<int> first;
  for (int i = 0; i < 20; ++i) {
    first.push_back(MyUtil::xGetRandom(a, 100, 120));
    // Draws on another stream (a second game, the timer stream) shift nothing.
    MyUtil::xGetRandom(other, 1, 6);
  }
  // The second stream is drawn only after the first has finished, so shared state between
  // generators would show up as a different sequence.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(MyUtil::xGetRandom(b, 100, 120), first[i]);
  b.seed(7);
  EXPECT_EQ(MyUtil::xGetRandom(b, 100, 120), first[0]);
}

TEST(MyUtilHan2Zen, DigitsBecomeFullWidth) {
  EXPECT_EQ(MyUtil::Han2Zen("10"), "１０");
  EXPECT_EQ(MyUtil::Han2Zen("-3"), "-３");
  EXPECT_EQ(MyUtil::Han2Zen("0123456789"), "０１２３４５６７８９");
  EXPECT_EQ(MyUtil::Han2Zen("第5日目 x"), "第５日目 x");
  EXPECT_EQ(MyUtil::Han2Zen(""), "");
}

class MyUtilWebOpen : public ::testing::Test {
 protected:
  std::vector<std::string> opened;
  platform::BrowserOpener browser{[this](const std::string& url) {
    opened.push_back(url);
    return true;
  }};
};

TEST_F(MyUtilWebOpen, PassesWebAddressesToTheLauncher) {
  // The recorded list must equal this one exactly: a scheme in capitals is accepted, and neither
  // its case nor the space in the path is altered.
  const std::vector<std::string> urls = {"http://example.com/a?b=1", "https://example.com/",
                                         "HTTPS://Example.com/x y"};
  for (const std::string& url : urls) MyUtil::webOpen(browser, url);
  EXPECT_EQ(opened, urls);
}

TEST_F(MyUtilWebOpen, RefusesEverythingElse) {
  // Besides other schemes, the refused inputs cover a missing host, a leading dash or space, and
  // the control characters newline and 0x7f.
  for (const char* url : {"", "file:///etc/passwd", "javascript:alert(1)", "ftp://example.com",
                          "http://", "-http://example.com", " http://example.com",
                          "http://example.com/\nrm", "https://a\x7f", "xdg-open"}) {
    MyUtil::webOpen(browser, url);
  }
  // The message calls front() only when the check fails, so the empty list is never read.
  EXPECT_TRUE(opened.empty()) << opened.front();
}

TEST_F(MyUtilWebOpen, LauncherFailureIsSwallowed) {
  const platform::BrowserOpener failing(
      [](const std::string&) -> bool { throw std::runtime_error("no browser"); });
  EXPECT_NO_THROW(MyUtil::webOpen(failing, "https://example.com/"));
  EXPECT_FALSE(failing.open("https://example.com/"));
}

// The default launcher with a stand-in xdg-open first on PATH: the address
// arrives as one argument, shell characters and all, and the call does not wait.
TEST(MyUtilWebOpenSpawn, StartsXdgOpenWithTheAddressAsOneArgument) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("zemo-xdg-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path out = dir / "opened";
  {
    // The inner block closes the script before it is run; a file still open for writing may be
    // incomplete or refuse to execute.
    std::ofstream script(dir / "xdg-open");
    // Writing to a temporary name and then renaming keeps the polling loop below from reading half
    // a line. The two-second sleep makes a launcher that is waited for exceed the one-second
    // limit.
    script << "#!/bin/sh\nprintf '%s|%s' \"$1\" \"$#\" > '" << out.string() << ".tmp'\n"
           << "mv '" << out.string() << ".tmp' '" << out.string() << "'\nsleep 2\n";
  }
  fs::permissions(dir / "xdg-open", fs::perms::owner_all);
  const char* oldPath = std::getenv("PATH");
  // Copied because setenv may invalidate the pointer that getenv returned.
  const std::string savedPath = oldPath ? oldPath : "";
  ::setenv("PATH", (dir.string() + ":" + savedPath).c_str(), 1);

  const std::string url = "https://example.com/?a=1&b=$(touch x);`id`";
  const auto start = std::chrono::steady_clock::now();
  const bool started = platform::BrowserOpener().open(url);
  const auto took = std::chrono::steady_clock::now() - start;
  ::setenv("PATH", savedPath.c_str(), 1);
  // Asserted after PATH is restored, because a failed ASSERT leaves the test at once.
  ASSERT_TRUE(started);
  EXPECT_LT(took, std::chrono::seconds(1)) << "open waited for the launcher";

  std::string got;
  // Polls for up to 5 seconds (100 times 50 ms), reopening the file each time because the child
  // may not have created it yet.
  for (int i = 0; i < 100 && got.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::ifstream in(out);
    std::getline(in, got);
  }
  // The script prints its first argument and then the argument count, so a split address would
  // change both.
  EXPECT_EQ(got, url + "|1");
  EXPECT_FALSE(fs::exists(dir / "x"));
  fs::remove_all(dir);
}

TEST(MyUtilMeido, DimsLightensAndRestores) {
  platform::DisplayObject obj;
  obj.colorTransform.alphaMultiplier = 0.5;
  const platform::ColorTransform own = obj.colorTransform;

  MyUtil::meidoChange(obj, -0.3);
  EXPECT_DOUBLE_EQ(obj.colorTransform.redMultiplier, 0.7);
  EXPECT_DOUBLE_EQ(obj.colorTransform.greenMultiplier, 0.7);
  EXPECT_DOUBLE_EQ(obj.colorTransform.blueMultiplier, 0.7);
  EXPECT_DOUBLE_EQ(obj.colorTransform.redOffset, 0);
  EXPECT_DOUBLE_EQ(obj.colorTransform.alphaMultiplier, 0.5) << "opacity is not touched";

  MyUtil::meidoChange(obj, 0);
  EXPECT_EQ(obj.colorTransform, own);

  // A positive value blends towards white: multipliers fall to 1 - 0.4 = 0.6 and offsets rise to
  // 0.4 * 255 = 102. A negative one only lowers the multipliers.
  MyUtil::meidoChange(obj, 0.4);
  EXPECT_DOUBLE_EQ(obj.colorTransform.blueMultiplier, 0.6);
  EXPECT_DOUBLE_EQ(obj.colorTransform.blueOffset, 102);
}

}  // namespace
