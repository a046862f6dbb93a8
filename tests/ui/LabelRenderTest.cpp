#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/display/Shape.h"
#include "platform/stage/Backend.h"
#include "ui/BorderText.h"
#include "ui/DHidari.h"
#include "ui/DMigi.h"
#include "ui/Gani.h"
#include "ui/Ishiani.h"
#include "ui/ItemAni.h"
#include "ui/TreasureChest.h"
#include "ui/UiLibrary.h"

namespace {

namespace fs = std::filesystem;

bool near(std::uint32_t a, std::uint32_t b, int tolerance) {
  for (int shift : {16, 8, 0}) {
    if (std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)) > tolerance) return false;
  }
  return true;
}

// The box of the pixels of one colour inside a stage rectangle.
struct Box {
  int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
  bool empty() const { return left > right; }
};
Box findColor(platform::Backend& b, int x0, int y0, int x1, int y1, std::uint32_t color) {
  Box box;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      if (!near(b.pixelAt(x, y), color, 24)) continue;
      box.left = std::min(box.left, x);
      box.right = std::max(box.right, x);
      box.top = std::min(box.top, y);
      box.bottom = std::max(box.bottom, y);
    }
  }
  return box;
}

class LabelRenderTest : public UiLibraryTest {};

// Draws every label kind and the pop-ups mid-animation; the picture is kept
// in the temporary folder for looking at.
TEST_F(LabelRenderTest, OutlinedLabelsDrawTheirFaceOverAnInkRim) {
  // First, as at start-up: the backend brings the font that labels measure with.
  auto backend = platform::Backend::headless(stage.device());
  stage.addChild(std::make_unique<platform::Shape>(platform::Rect{0, 0, 640, 960}, 0x3a5aa8));

  auto* gold = make<BorderText>("BorderText");
  gold->x = 160;
  gold->y = 100;
  gold->setText(1234);
  auto* plain = make<BorderText>("BorderText2");
  plain->x = 160;
  plain->y = 200;
  plain->setText(56789);
  auto* damage = make<BorderText>("BorderText3");
  damage->x = 160;
  damage->y = 300;
  damage->setText(42);
  auto* words = make<BorderText>("BorderText4");
  words->x = 160;
  words->y = 400;
  words->setText("地下3F");
  for (int kind = 1; kind <= 3; ++kind) {
    auto* stones = make<BorderText>("BorderText5");
    stones->x = 480;
    stones->y = 100.0 * kind;
    stones->setText(kind * 5, kind);
  }

  auto start = [](platform::Clip* c, double x, double y) {
    c->x = x;
    c->y = y;
    c->visible = true;
    c->gotoAndPlay(2);
  };
  auto* gani = make<Gani>("Gani");
  gani->_in->setText(350);
  start(gani, 100, 620);
  auto* hidari = make<DHidari>("DHidari");
  hidari->_in->setText(18);
  start(hidari, 230, 620);
  auto* migi = make<DMigi>("DMigi");
  migi->_in->setText(7);
  start(migi, 330, 620);
  auto* ishi = make<Ishiani>("Ishiani");
  ishi->_in->setText(20, 3);
  start(ishi, 450, 620);
  auto* item = make<ItemAni>("ItemAni");
  item->_in->gotoAndStop(1);
  start(item, 570, 620);
  auto* chest = make<TreasureChest>("TreasureChest");
  chest->stageSource = [] { return 10; };
  chest->x = 320;
  chest->y = 850;
  chest->gotoAndPlay(1);
  tick(8);

  backend->present(stage);
  const fs::path shot = fs::temp_directory_path() / "zemo-ui-labels.png";
  EXPECT_TRUE(backend->writePng(shot));

  // A plain number: white face centred on the label's origin, the ink rim
  // reaching about d = 3 beyond it on every side.
  const Box face = findColor(*backend, 40, 170, 300, 230, 0xffffff);
  const Box rim = findColor(*backend, 40, 170, 300, 230, 0x1a1020);
  ASSERT_FALSE(face.empty());
  ASSERT_FALSE(rim.empty());
  EXPECT_NEAR((face.left + face.right) / 2.0, 160, 3);
  for (int overhang : {face.left - rim.left, rim.right - face.right, face.top - rim.top,
                       rim.bottom - face.bottom}) {
    EXPECT_GE(overhang, 2);
    EXPECT_LE(overhang, 4);
  }

  // The gold number's coin sits just left of its yellow digits.
  const Box coin = findColor(*backend, 40, 70, 300, 130, 0xf0c040);
  ASSERT_FALSE(coin.empty());
  const Box digits = findColor(*backend, coin.right + 1, 70, 300, 130, 0xf8e878);
  ASSERT_FALSE(digits.empty());
  EXPECT_GE(digits.left - coin.right, 2);
  EXPECT_LE(digits.left - coin.right, 14);

  // Each stone count in its kind's colour.
  EXPECT_FALSE(findColor(*backend, 400, 80, 560, 120, 0xe0a060).empty());
  EXPECT_FALSE(findColor(*backend, 400, 180, 560, 220, 0xe0e4ec).empty());
  EXPECT_FALSE(findColor(*backend, 400, 280, 560, 320, 0xf0c040).empty());
}

}  // namespace
