#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "e2e/GameRun.h"
#include "platform/display/Image.h"

namespace fs = std::filesystem;

namespace {

// Pixels near the gold stone count's colour (#f8e878) inside a rectangle.
int goldTextPixels(const platform::Image& img, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const auto* p = &img.rgba()[(static_cast<size_t>(y) * img.width() + x) * 4];
      if (std::abs(p[0] - 0xf8) < 30 && std::abs(p[1] - 0xe8) < 30 && std::abs(p[2] - 0x78) < 50)
        ++n;
    }
  }
  return n;
}

}  // namespace

// The castle header at its largest values on a phone-shaped and a desktop
// screen: the game runs, and the " コ" of the widest stone count is drawn in
// front of the next icon rather than under it. The screenshots stay in the
// temporary folder for looking at when this fails.
TEST(HeaderE2E, LargestValuesOnDesktopAndTallPhone) {
  const fs::path script =
      fs::path(ZEMO_SOURCE_ASSETS).parent_path() / "tests/e2e/scripts/header_max.txt";
  for (const char* device : {"desktop", "ios-tall"}) {
    SCOPED_TRACE(device);
    const fs::path work = fs::temp_directory_path() /
                          ("zemo-header-e2e-" + std::to_string(::getpid()) + "-" + device);
    fs::remove_all(work);
    fs::create_directories(work / "data");
    std::ofstream(work / "data" / "zemo.json")
        << R"({"ini":1,"firstFlg":1,"op":1,"review":9,"point":999999,"ishi1":999999,)"
           R"("ishi2":999999,"ishi3":999999,"item1":99,"item2":99,"day":10003,"shiroRank":10,)"
           R"("now_stage":1,"soubi_kaihou1":1,"soubi_kaihou2":1})";
    const GameRun run = runGame(script, work / "data", work, std::string("--device ") + device);
    ASSERT_EQ(run.code, 0) << "see " << (work / "data").string() << ".err";
    ASSERT_EQ(run.lines.size(), 2u);
    const auto count = nlohmann::json::parse(run.lines[0]);
    const auto icon = nlohmann::json::parse(run.lines[1]);
    EXPECT_EQ(count.at("text"), "999999 コ");

    const auto shot = platform::Image::loadPng(work / "header_max.png", "shot");
    ASSERT_EQ(shot->width(), 640);
    // Screenshots are in design units with the stage centred vertically.
    const int top = (shot->height() - 960) / 2;
    const int textY = static_cast<int>(count.at("stageY").get<double>()) + top;
    const int iconX = static_cast<int>(icon.at("stageX").get<double>());
    const int textX = static_cast<int>(count.at("stageX").get<double>());
    // Gold text reaches at least 90 pixels to the right of where the count
    // starts (six digits, a space and the コ, about 97 pixels): the コ is not
    // hidden under the icon; and a clear gap separates it from the icon.
    int right = 0;
    for (int x = textX; x < iconX; ++x) {
      if (goldTextPixels(*shot, x, textY, x + 1, textY + 22) > 0) right = x;
    }
    EXPECT_GE(right - textX, 90);
    EXPECT_EQ(goldTextPixels(*shot, iconX - 3, textY - 4, iconX, textY + 26), 0);
    fs::remove_all(work);
  }
}
