// The scenery pictures (dungeon, castle, story, UI kit) exist in the built art
// folder with the sizes the layouts place them at, are hard-edged pixel art on
// their grid, and show what they must at a glance: depth gets darker, the
// castle grows, the loading doors meet.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "art/PngSize.h"
#include "platform/display/Image.h"

namespace {

// The pictures are read from the build output, not from a source folder, so the art has to be
// built before these tests run.
const std::filesystem::path kArtDir = std::filesystem::path(ZEMO_BUILD_DIR) / "assets" / "art";

// One expected file: its name without the .png ending, its exact size and the grid it is drawn on.
struct Picture {
  std::string name;
  int width;
  int height;
  int cell;  // design units per pixel-art cell
};

// A run of pictures that share one size and cell. The name function is called with each number
// from `from` to `to`, both included.
struct Family {
  std::function<std::string(int)> name;
  int from, to;
  int width, height, cell;
};

// The strings are captured by value, because the returned function is called long after the
// arguments are gone. Called with 3, numbered("S", "-1") gives "S3-1".
std::function<std::string(int)> numbered(std::string head, std::string tail = "") {
  return [head, tail](int n) { return head + std::to_string(n) + tail; };
}
// The number is ignored, so such a row needs the range 1, 1; a longer one would list the same
// picture again.
std::function<std::string(int)> fixed(std::string name) {
  return [name](int) { return name; };
}

// The size test and the grid test both walk this list, so a row added here is covered by both. A
// row reads name, first number, last number, width, height, cell.
std::vector<Picture> allPictures() {
  const std::vector<Family> families = {
      // dungeon
      {numbered("S", "-1"), 1, 10, 640, 150, 4},
      {numbered("S", "-2"), 1, 10, 640, 100, 4},
      {fixed("FloorCover"), 1, 1, 640, 100, 4},
      {numbered("LevelMark"), 1, 10, 64, 64, 2},
      // castle
      {numbered("Castle"), 1, 10, 240, 200, 2},
      {numbered("CastleBg"), 1, 10, 640, 960, 4},
      // story, title, share, loading
      {numbered("Shiro", "-1"), 2, 10, 560, 320, 2},
      {numbered("Shiro", "-2"), 2, 10, 560, 320, 2},
      {fixed("StoryKing"), 1, 1, 560, 400, 2},
      {fixed("StoryVillage"), 1, 1, 560, 400, 2},
      {fixed("StoryDungeon"), 1, 1, 560, 400, 2},
      {fixed("StoryTreasure"), 1, 1, 560, 400, 2},
      {fixed("StoryPeace"), 1, 1, 560, 400, 2},
      {fixed("TitleBg"), 1, 1, 640, 960, 4},
      {fixed("TitleLogo"), 1, 1, 480, 240, 4},
      {fixed("SNSBIT"), 1, 1, 400, 400, 2},
      {fixed("LoadingCover"), 1, 1, 640, 960, 4},
      {fixed("LoadingDoorL"), 1, 1, 320, 960, 4},
      {fixed("LoadingDoorR"), 1, 1, 320, 960, 4},
      // UI kit
      {fixed("PopFrameL"), 1, 1, 600, 800, 2},
      {fixed("PopFrameM"), 1, 1, 560, 560, 2},
      {fixed("PopFrameS"), 1, 1, 500, 300, 2},
      {fixed("Panel"), 1, 1, 520, 240, 2},
      {fixed("PanelRow"), 1, 1, 540, 120, 2},
      {fixed("MsgBox"), 1, 1, 600, 200, 2},
      {fixed("HeaderBar"), 1, 1, 640, 120, 2},
      {fixed("FooterBar"), 1, 1, 640, 140, 2},
      {numbered("BtnL-"), 1, 3, 360, 96, 2},
      {numbered("BtnM-"), 1, 3, 240, 80, 2},
      {numbered("BtnS-"), 1, 3, 160, 64, 2},
      {numbered("BtnClose-"), 1, 2, 72, 72, 2},
      {fixed("BtnPrev"), 1, 1, 64, 80, 2},
      {fixed("BtnPrev-2"), 1, 1, 64, 80, 2},
      {fixed("BtnNext"), 1, 1, 64, 80, 2},
      {fixed("BtnNext-2"), 1, 1, 64, 80, 2},
      {fixed("HpBarFrame1"), 1, 1, 216, 32, 2},
      {fixed("HpBarFill1"), 1, 1, 204, 20, 2},
      {fixed("HpBarFrame2"), 1, 1, 86, 16, 2},
      {fixed("HpBarFill2"), 1, 1, 78, 8, 2},
      {fixed("Marker"), 1, 1, 40, 40, 2},
      {fixed("BadgeNew"), 1, 1, 72, 36, 2},
      {fixed("BadgeCount"), 1, 1, 40, 40, 2},
      {fixed("IconGold"), 1, 1, 32, 32, 2},
      {fixed("IconDay"), 1, 1, 32, 32, 2},
      {fixed("IconRank"), 1, 1, 32, 32, 2},
      {fixed("IconParty"), 1, 1, 32, 32, 2},
      {fixed("IconLock"), 1, 1, 32, 32, 2},
      {fixed("IconCheck"), 1, 1, 40, 40, 2},
      {numbered("IconSpeed"), 1, 2, 48, 48, 2},
      {numbered("Stone"), 1, 3, 32, 32, 2},
      {fixed("Signboard"), 1, 1, 160, 48, 2},
      // expedition screen
      {fixed("FloorSign"), 1, 1, 96, 64, 2},
      {fixed("FloorPlate"), 1, 1, 112, 28, 2},
      {fixed("BannerBand"), 1, 1, 640, 140, 4},
      {fixed("BannerBandDark"), 1, 1, 640, 140, 4},
      {fixed("GameOverVeil"), 1, 1, 640, 210, 2},
      {fixed("TreasureRays"), 1, 1, 240, 240, 4},
      {fixed("RibbonTitle"), 1, 1, 460, 68, 4},
      {fixed("DungeonMap"), 1, 1, 580, 330, 2},
      {fixed("MapFlag"), 1, 1, 40, 56, 2},
      {fixed("MapMedal"), 1, 1, 40, 40, 2},
      {fixed("MapRing"), 1, 1, 88, 88, 4},
      {fixed("IconRetreat"), 1, 1, 64, 64, 2},
      {fixed("IconResume"), 1, 1, 64, 64, 2},
  };
  std::vector<Picture> out;
  // The row for "BtnL-" with 1 to 3, for example, becomes BtnL-1, BtnL-2 and BtnL-3, each 360x96
  // on a 2-unit grid.
  for (const Family& f : families)
    for (int n = f.from; n <= f.to; ++n) out.push_back({f.name(n), f.width, f.height, f.cell});
  return out;
}

// Gives the tests the pixels themselves, where readPngSize looks only at the header.
std::shared_ptr<platform::Image> load(const std::string& name) {
  return platform::Image::loadPng(kArtDir / (name + ".png"), name);
}

struct Rgba {
  int r, g, b, a;
};
// Rows lie one after another with four bytes per pixel, so in a 640-wide picture x = 3, y = 2
// starts at byte (2 * 640 + 3) * 4 = 5132. There is no bounds check: x and y must lie inside the
// picture.
Rgba pixel(const platform::Image& img, int x, int y) {
  const std::uint8_t* p = &img.rgba()[(static_cast<size_t>(y) * img.width() + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

// Mean brightness of the opaque pixels.
double brightness(const platform::Image& img) {
  double sum = 0;
  long n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const Rgba p = pixel(img, x, y);
      // A transparent pixel still stores a colour that nobody sees; counting it would shift the
      // mean.
      if (p.a == 0) continue;
      // The usual luma weights add up to 1, so the result stays between 0 and 255.
      sum += 0.299 * p.r + 0.587 * p.g + 0.114 * p.b;
      ++n;
    }
  // A fully transparent picture counts as black instead of dividing by zero.
  return n ? sum / n : 0;
}

long opaqueCount(const platform::Image& img) {
  long n = 0;
  // Alpha is the fourth byte of each pixel, hence the start at 3. Any alpha above zero counts.
  for (size_t i = 3; i < img.rgba().size(); i += 4) n += img.rgba()[i] != 0;
  return n;
}

TEST(SceneryArt, EveryPictureExistsWithItsSize) {
  for (const Picture& p : allPictures()) {
    const auto size = readPngSize(kArtDir / (p.name + ".png"));
    // This must be an ASSERT, since the next lines dereference the size. A wrong size is only an
    // EXPECT, so the remaining pictures are still checked.
    ASSERT_TRUE(size.has_value()) << p.name << ".png is missing or not a PNG";
    EXPECT_EQ(size->width, p.width) << p.name;
    EXPECT_EQ(size->height, p.height) << p.name;
  }
}

TEST(SceneryArt, PicturesAreHardEdgedOnTheirCellGrid) {
  for (const Picture& p : allPictures()) {
    const auto img = load(p.name);
    bool softAlpha = false, brokenCell = false;
    // The search stops at the first flawed pixel, so a picture with both flaws may report just
    // one.
    for (int y = 0; y < img->height() && !softAlpha && !brokenCell; ++y)
      for (int x = 0; x < img->width(); ++x) {
        const Rgba c = pixel(*img, x, y);
        if (c.a != 0 && c.a != 255) softAlpha = true;
        // Each pixel is compared with the top-left pixel of its cell: with cell 4, (10, 149) is
        // compared with (8, 148). A cell cut off by the edge works too, as in the 150-high
        // pictures, whose last row of cells is two pixels high.
        const Rgba o = pixel(*img, x - x % p.cell, y - y % p.cell);
        if (c.r != o.r || c.g != o.g || c.b != o.b || c.a != o.a) brokenCell = true;
        if (softAlpha || brokenCell) break;
      }
    EXPECT_FALSE(softAlpha) << p.name << " has half-transparent pixels";
    EXPECT_FALSE(brokenCell) << p.name << " is not made of " << p.cell << "x" << p.cell << " cells";
  }
}

TEST(SceneryArt, DungeonGetsDarkerWithDepth) {
  // Higher than any brightness can be, so level 1 passes and only sets the mark for level 2.
  double previous = 1e9;
  for (int level = 1; level <= 10; ++level) {
    const double b = brightness(*load("S" + std::to_string(level) + "-2"));
    EXPECT_LT(b, previous) << "floor of level " << level << " is not darker than the one above";
    previous = b;
  }
  // Above ground the weather may vary, but the deep levels' grounds are all
  // darker than any of the shallow ones.
  double darkestShallow = 1e9, brightestDeep = 0;
  // Levels 1 to 6 are the shallow ones and 7 to 10 the deep ones. Comparing the darkest of the
  // first with the brightest of the second settles every pair at once.
  for (int level = 1; level <= 6; ++level)
    darkestShallow =
        std::min(darkestShallow, brightness(*load("S" + std::to_string(level) + "-1")));
  for (int level = 7; level <= 10; ++level)
    brightestDeep = std::max(brightestDeep, brightness(*load("S" + std::to_string(level) + "-1")));
  EXPECT_LT(brightestDeep, darkestShallow);
}

TEST(SceneryArt, CastleGrowsWithEveryRank) {
  long previous = 0;
  for (int rank = 1; rank <= 10; ++rank) {
    // The castle pictures share one canvas size, so the count of non-transparent pixels can stand
    // for how big the castle is.
    const long size = opaqueCount(*load("Castle" + std::to_string(rank)));
    EXPECT_GT(size, previous) << "castle of rank " << rank << " is not bigger than the one before";
    previous = size;
  }
}

TEST(SceneryArt, LoadingDoorsMeetInTheCover) {
  const auto cover = load("LoadingCover"), left = load("LoadingDoorL"),
             right = load("LoadingDoorR");
  // Differences are counted over the whole picture, so a mismatch gives one failure with its
  // extent rather than one per pixel.
  long leftDiff = 0, rightDiff = 0, mirrorDiff = 0;
  for (int y = 0; y < cover->height(); ++y)
    for (int x = 0; x < left->width(); ++x) {
      const Rgba l = pixel(*left, x, y), r = pixel(*right, x, y);
      // The right door starts where the left one ends: its column 0 is compared with column 320 of
      // the cover.
      const Rgba cl = pixel(*cover, x, y), cr = pixel(*cover, x + left->width(), y);
      // Column 0 of the left door is compared with column 319 of the right one, and so on inwards.
      const Rgba m = pixel(*right, right->width() - 1 - x, y);
      leftDiff += l.r != cl.r || l.g != cl.g || l.b != cl.b;
      rightDiff += r.r != cr.r || r.g != cr.g || r.b != cr.b;
      mirrorDiff += l.r != m.r || l.g != m.g || l.b != m.b;
    }
  EXPECT_EQ(leftDiff, 0) << "left door differs from the left half of the shut cover";
  EXPECT_EQ(rightDiff, 0) << "right door differs from the right half of the shut cover";
  EXPECT_EQ(mirrorDiff, 0) << "the doors are not mirror images";
}

TEST(SceneryArt, FloorCoverLetsTheFloorShowThroughAroundTheLock) {
  const auto cover = load("FloorCover");
  long clear = 0, total = 0;
  // a band between the edge darkness and the chain
  for (int y = 28; y < 40; ++y)
    for (int x = 0; x < cover->width(); ++x, ++total) clear += pixel(*cover, x, y).a == 0;
  // The band holds 12 * 640 = 7680 pixels, so more than 1920 and fewer than 5760 must be clear:
  // the floor shows, yet the cover is still noticeable.
  EXPECT_GT(clear, total / 4);
  EXPECT_LT(clear, total * 3 / 4);
  const Rgba middle = pixel(*cover, cover->width() / 2, cover->height() / 2);
  EXPECT_EQ(middle.a, 255) << "the lock in the middle is solid";
}

TEST(SceneryArt, ButtonStatesLookDifferentAndDisabledIsGrey) {
  for (const char* size : {"BtnL", "BtnM", "BtnS"}) {
    const auto normal = load(std::string(size) + "-1");
    const auto pressed = load(std::string(size) + "-2");
    const auto disabled = load(std::string(size) + "-3");
    // The whole pixel buffers are compared, so a single differing pixel is enough.
    EXPECT_NE(normal->rgba(), pressed->rgba()) << size;
    EXPECT_NE(normal->rgba(), disabled->rgba()) << size;
    bool coloured = false;
    for (int y = 0; y < disabled->height(); ++y)
      for (int x = 0; x < disabled->width(); ++x) {
        const Rgba p = pixel(*disabled, x, y);
        // Pure grey has equal channels; a spread of up to 40 allows a slight tint. (120, 130, 150)
        // spreads 30 and passes, (100, 110, 150) spreads 50 and counts as coloured. Transparent
        // pixels are skipped.
        if (p.a && std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) > 40) coloured = true;
      }
    EXPECT_FALSE(coloured) << size << "-3 should be drawn in greys only";
  }
}

}  // namespace
