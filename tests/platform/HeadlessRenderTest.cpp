#include <gtest/gtest.h>

#include <filesystem>

#include "platform/library/Library.h"
#include "platform/stage/Backend.h"
#include "platform/stage/Stage.h"
#include "platform/time/Clock.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// 60 x 40: red left half, blue right half, so mirroring shows.
void writeArrow(const fs::path& file) {
  std::vector<std::uint8_t> px(60 * 40 * 4);
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 60; ++x) {
      auto* p = &px[(y * 60 + x) * 4];
      p[0] = x < 30 ? 255 : 0;
      p[1] = 0;
      p[2] = x < 30 ? 0 : 255;
      p[3] = 255;
    }
  }
  ASSERT_TRUE(Image("arrow", 60, 40, px).savePng(file));
}

int channel(std::uint32_t rgb, int shift) {
  return int((rgb >> shift) & 0xff);
}

}  // namespace

TEST(HeadlessRender, PicturesMirroredFadedTintedAndJapaneseTextLandOnKnownPixels) {
  const fs::path art = fs::temp_directory_path() / ("zemo-render-" + std::to_string(::getpid()));
  fs::create_directories(art);
  writeArrow(art / "arrow.png");
  Library lib;
  lib.setArtDir(art);
  lib.loadFile(fs::path(ZEMO_TEST_FIXTURES) / "library" / "render.json");
  lib.validate();

  ManualClock clock;
  Stage stage(clock, DeviceProfile::desktop());
  Clip* scene = stage.addChild(lib.create("RenderFixture"));
  scene->child("tinted")->colorTransform.redOffset = 255;
  // Darkened by a negative offset, and brightened past 1 by a multiplier.
  scene->child("darkened")->colorTransform.redOffset = -100;
  scene->child("darkened")->colorTransform.blueOffset = -100;
  scene->child("doubled")->colorTransform.redMultiplier = 2;
  scene->child("doubled")->colorTransform.greenOffset = 60;
  auto backend = Backend::headless(stage.device());
  backend->present(stage);
  backend->writePng(fs::path(ZEMO_BUILD_DIR) / "render-fixture.png");

  EXPECT_EQ(backend->pixelAt(45, 60), 0xff0000u);   // plain, left half
  EXPECT_EQ(backend->pixelAt(95, 60), 0x0000ffu);   // plain, right half
  EXPECT_EQ(backend->pixelAt(285, 60), 0x0000ffu);  // mirrored: the right half is now on the left
  EXPECT_EQ(backend->pixelAt(335, 60), 0xff0000u);
  EXPECT_EQ(backend->pixelAt(500, 60), 0xffffffu);  // background
  const std::uint32_t faded = backend->pixelAt(405, 60);
  EXPECT_EQ(channel(faded, 16), 255);
  EXPECT_NEAR(channel(faded, 8), 128, 2);
  EXPECT_NEAR(channel(faded, 0), 128, 2);
  EXPECT_EQ(backend->pixelAt(45, 220), 0xff0000u);   // red offset on red
  EXPECT_EQ(backend->pixelAt(95, 220), 0xff00ffu);   // red offset on blue
  EXPECT_EQ(backend->pixelAt(245, 220), 0x9b0000u);  // red less 100
  EXPECT_EQ(backend->pixelAt(295, 220), 0x00009bu);  // blue less 100
  EXPECT_EQ(backend->pixelAt(445, 220), 0xff3c00u);  // red doubled (clamped), green offset 60
  EXPECT_EQ(backend->pixelAt(495, 220), 0x003cffu);

  // The Japanese line leaves dark ink in its box and nothing beside it.
  int ink = 0;
  for (int y = 400; y < 450; ++y) {
    for (int x = 20; x < 420; ++x) {
      if (channel(backend->pixelAt(x, y), 16) < 80) ++ink;
    }
  }
  EXPECT_GT(ink, 1500);
  EXPECT_EQ(backend->pixelAt(600, 430), 0xffffffu);
  fs::remove_all(art);
}

TEST(HeadlessRender, SameTreeGivesTheSamePixelsAndNoNewTexturesWhenUnchanged) {
  ManualClock clock;
  Stage stage(clock, DeviceProfile::desktop());
  auto* tf = stage.addChild(std::make_unique<TextField>());
  tf->setText("ゼモ 123");
  tf->fontSize = 30;
  auto a = Backend::headless(stage.device());
  auto b = Backend::headless(stage.device());
  a->present(stage);
  b->present(stage);
  const auto made = a->texturesCreated();
  EXPECT_GT(made, 0u);
  a->present(stage);
  EXPECT_EQ(a->texturesCreated(), made);
  tf->setText("ゼモ 124");
  a->present(stage);
  EXPECT_EQ(a->texturesCreated(), made + 1);
  b->present(stage);
  for (int y = 0; y < 40; y += 3) {
    for (int x = 0; x < 200; x += 3) ASSERT_EQ(a->pixelAt(x, y), b->pixelAt(x, y));
  }
}
