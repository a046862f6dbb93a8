#include <gtest/gtest.h>

#include <string>

#include "castle/CastleFixture.h"
#include "expedition/BokenScene.h"
#include "expedition/KekkaPop.h"
#include "expedition/ListAllD.h"
#include "harness/Harness.h"
#include "platform/input/Focus.h"
#include "state/SaveData.h"

namespace {

using platform::KeyAction;

nlohmann::json hero(int no) {
  return {{"murabitoNo", no}, {"murabitoLv", 5}, {"soubiNo", 1}, {"soubiRank", 0}};
}

// The expedition screen on level 1 with three of each item, past its start
// banner with the first hero on its way.
struct KeysFixture {
  Harness h;
  BokenScene* bs = nullptr;
  KeysFixture() {
    h.seedStore("zemo", CastleFixture::playedSave(
                            {{"yushaNum", 4}, {"now_stage", 1}, {"item1", 3}, {"item2", 3}}));
    for (int n = 1; n <= 4; ++n) h.seedStore(SaveData::yushaStoreName(n), hero(3 * n));
    h.start();
    h.settle();
    h.main().toBoken(1, false);
    h.settle();
    bs = h.main().bokenScene();
    h.tickUntil([&] { return !bs->model().walkingOrder().empty(); }, 400);
  }
  void key(KeyAction a) {
    h.stage().focus().act(a);
    h.stage().runPosted();
  }
  double columnY() { return bs->list_all_d->objContainer->y; }
  std::string focused() {
    platform::DisplayObject* o = h.stage().focus().focused();
    return o ? o->name : "none";
  }
};

}  // namespace

// The expedition's own keys act through its buttons: the speed, the items,
// the stop prompt and its "no"; nothing is focused until a key asks for it.
TEST(BokenSceneKeys, SpeedItemsAndTheStopPromptFromTheKeyboard) {
  KeysFixture f;
  f.key(KeyAction::None);
  EXPECT_EQ(f.focused(), "none");
  const int speed = f.bs->model().speedFlg();
  f.key(KeyAction::Speed);
  EXPECT_EQ(f.bs->model().speedFlg(), 1 - speed);
  f.key(KeyAction::Item2);
  f.h.tick(1);
  EXPECT_EQ(f.h.store("zemo").getInt("item2"), 2);
  f.key(KeyAction::Back);
  f.h.tick(2);
  ASSERT_TRUE(f.bs->stop_pop->visible);
  EXPECT_EQ(f.focused(), "ok_btn");
  f.key(KeyAction::Back);
  f.h.tick(2);
  EXPECT_FALSE(f.bs->stop_pop->visible);
  EXPECT_FALSE(f.bs->kekkaPop->visible);
  // Tab walks the footer and the header's speed button.
  f.key(KeyAction::Next);
  EXPECT_EQ(f.focused(), "speed_btn");
}

// Up and Down move the floor column by a floor as a drag would, PageDown by
// about a window, End and Home to its two ends once it has sprung back.
TEST(BokenSceneKeys, ScrollKeysDragTheFloorColumn) {
  KeysFixture f;
  const double top = f.columnY();
  f.key(KeyAction::Down);
  f.h.tick(1);
  const double oneDown = f.columnY();
  EXPECT_NEAR(oneDown, top - platform::Focus::kScrollStep, 5);
  f.key(KeyAction::Up);
  f.h.tick(30);
  EXPECT_NEAR(f.columnY(), top, 5);
  f.key(KeyAction::PageDown);
  f.h.tick(1);
  EXPECT_LT(f.columnY(), oneDown - f.bs->list_all_d->myHeight / 2);
  f.key(KeyAction::End);
  f.h.tick(60);
  EXPECT_NEAR(f.columnY(), f.bs->list_all_d->MIN_Y, 1);
  f.key(KeyAction::Home);
  f.h.tick(60);
  EXPECT_NEAR(f.columnY(), f.bs->list_all_d->MAX_Y, 1);
}
