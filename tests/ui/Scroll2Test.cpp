#include "ui/scroll2.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/display/Shape.h"
#include "platform/stage/Stage.h"
#include "platform/time/Clock.h"

namespace {

using platform::Rect;
using platform::Shape;

// A list whose window is `windowHeight` tall, centred at (320, 480) on a
// real stage, so touches go through hit testing as a player's would.
struct ListOnStage {
  platform::ManualClock clock;
  platform::Stage stage{clock, platform::DeviceProfile::desktop()};
  scroll2* list = nullptr;

  explicit ListOnStage(double windowHeight) {
    auto l = std::make_unique<scroll2>();
    l->x = 320;
    l->y = 480;
    l->addChild(
        std::make_unique<Shape>(Rect{-200, -windowHeight / 2, 400, windowHeight}, 0x202020));
    // The owner masks the window, as the expedition screen does.
    l->mask = Rect{-200, -windowHeight / 2, 400, windowHeight};
    list = stage.addChild(std::move(l));
    list->_scr_ini();
  }
  // An entry drawn `ownHeight` tall around its origin.
  bool add(double ownHeight, double layoutHeight = 0) {
    return list->_entry(
        std::make_unique<Shape>(Rect{-150, -ownHeight / 2, 300, ownHeight}, 0x808080),
        layoutHeight);
  }
  double offset() const { return list->objContainer->y; }
  void down(double y) { stage.input().down(320, y); }
  void move(double y) { stage.input().move(320, y); }
  void up(double y) { stage.input().up(320, y); }
  void ticks(int n) {
    for (int i = 0; i < n; ++i) list->scr_loop();
  }
  // Drags from `from` to `to` in steps of `step` pixels, finger kept down.
  void drag(double from, double to, double step) {
    down(from);
    const double dir = to < from ? -1 : 1;
    for (double y = from + dir * step; dir * (to - y) >= 0; y += dir * step) move(y);
  }
};

TEST(Scroll2, FloorListStacksEntriesAndBoundsTheOffset) {
  ListOnStage s(600);
  ASSERT_TRUE(s.add(150, 150));
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(s.add(100, 100));
  EXPECT_EQ(s.list->myHeight, 600);
  EXPECT_DOUBLE_EQ(s.list->containerArray[0]->y, -300 + 75);
  EXPECT_DOUBLE_EQ(s.list->containerArray[1]->y, -300 + 150 + 50);
  EXPECT_DOUBLE_EQ(s.list->containerArray[10]->y, -300 + 150 + 950);
  EXPECT_DOUBLE_EQ(s.list->MAX_Y, 0);
  EXPECT_DOUBLE_EQ(s.list->MIN_Y, 600 - 1150);
  EXPECT_FALSE(s.list->_entry(nullptr));
  EXPECT_EQ(s.list->containerArray.size(), 11u);
}

TEST(Scroll2, LowerBoundCorrectsForTheLastEntrysOwnHeight) {
  ListOnStage s(600);
  s.add(150, 150);
  for (int i = 0; i < 10; ++i) s.add(120, 100);  // drawn taller than laid out
  // Container: from -300 to the last entry's bottom, 1100 + 60 below the top.
  const double container = 150 + 9 * 100 + 50 + 60;
  EXPECT_DOUBLE_EQ(s.list->MIN_Y, -container + 600 + (120 - 100));
  // A visibility pass hiding entries does not move the bounds of later ones.
  s.ticks(1);
  s.add(120, 100);
  EXPECT_DOUBLE_EQ(s.list->MIN_Y, -(container + 100) + 600 + 20);
}

TEST(Scroll2, ShortContentHasBothBoundsAtZeroAndAlwaysReturnsThere) {
  ListOnStage s(600);
  s.add(100);
  EXPECT_DOUBLE_EQ(s.list->MIN_Y, 0);
  s.drag(400, 500, 5);  // pulled down 100 px, unlimited while held
  EXPECT_DOUBLE_EQ(s.offset(), 100);
  s.up(500);
  s.ticks(200);
  EXPECT_DOUBLE_EQ(s.offset(), 0);
}

TEST(Scroll2, APressBecomesADragOnlyAfterMoreThanTenPixels) {
  ListOnStage s(600);
  for (int i = 0; i < 12; ++i) s.add(100);
  s.down(500);
  s.move(490.5);  // 9.5 truncates to 9
  s.move(490);    // exactly 10
  EXPECT_EQ(s.list->mouseDownFlg, scroll2::kPressed);
  EXPECT_DOUBLE_EQ(s.offset(), 0);
  s.move(489);  // 11: the drag carries the whole distance since the press
  EXPECT_EQ(s.list->mouseDownFlg, scroll2::kDragging);
  EXPECT_DOUBLE_EQ(s.offset(), -11);
  s.move(480);
  EXPECT_DOUBLE_EQ(s.offset(), -20);
  EXPECT_DOUBLE_EQ(s.list->loopMovementY, -9);
}

TEST(Scroll2, ReleaseGlidesLosingFivePercentATickAndAPressStopsIt) {
  ListOnStage s(600);
  for (int i = 0; i < 30; ++i) s.add(100);
  s.drag(700, 400, 20);
  s.up(400);
  const double released = s.offset();
  s.ticks(1);
  EXPECT_DOUBLE_EQ(s.offset(), released - 20 * 0.95);
  s.ticks(1);
  EXPECT_DOUBLE_EQ(s.offset(), released - 20 * 0.95 - 20 * 0.95 * 0.95);
  s.down(400);
  const double held = s.offset();
  s.ticks(5);
  EXPECT_DOUBLE_EQ(s.offset(), held);
  EXPECT_DOUBLE_EQ(s.list->loopMovementY, 0);
}

TEST(Scroll2, LeavingTheListEndsTheDragAsARelease) {
  ListOnStage s(600);
  for (int i = 0; i < 30; ++i) s.add(100);
  s.drag(700, 500, 25);
  s.move(100);  // far above the window: the finger has left the list
  EXPECT_EQ(s.list->mouseDownFlg, scroll2::kIdle);
  const double at = s.offset();
  s.ticks(1);
  EXPECT_LT(s.offset(), at);  // glides on with the last step
}

TEST(Scroll2, SpringBackSnapsOntoTheBoundOnlyAfterAStepOfAPixelOrMore) {
  {
    ListOnStage s(600);
    for (int i = 0; i < 12; ++i) s.add(100);
    s.drag(300, 500, 20);  // pulled down past the start, last step 20 px
    s.up(500);
    s.ticks(1);
    EXPECT_EQ(s.list->zeroFlg, scroll2::kToMax);
    s.ticks(300);
    EXPECT_DOUBLE_EQ(s.offset(), 0);
    EXPECT_EQ(s.list->zeroFlg, scroll2::kNoReturn);
  }
  {
    ListOnStage s(600);
    for (int i = 0; i < 12; ++i) s.add(100);
    s.drag(300, 500, 20);
    s.move(500.5);  // a last step under a pixel
    s.up(500.5);
    s.ticks(300);
    EXPECT_GT(s.offset(), 0);  // rests short of the bound, no snap
    EXPECT_LT(s.offset(), 0.85);
  }
}

TEST(Scroll2, APressDuringASpringBackIsIgnored) {
  ListOnStage s(600);
  for (int i = 0; i < 12; ++i) s.add(100);
  s.drag(300, 500, 20);
  s.up(500);
  s.ticks(2);
  ASSERT_NE(s.list->zeroFlg, scroll2::kNoReturn);
  s.down(450);
  EXPECT_EQ(s.list->mouseDownFlg, scroll2::kIdle);
}

TEST(Scroll2, EntriesOverlappingTheWindowAreShownTheRestHidden) {
  ListOnStage s(600);
  for (int i = 0; i < 12; ++i) s.add(100);
  s.ticks(1);
  // Window from -300 to 300: entries 0..5 fill it, 6 starts at its bottom edge.
  EXPECT_TRUE(s.list->containerArray[5]->visible);
  EXPECT_FALSE(s.list->containerArray[6]->visible);  // touches the edge only
  s.list->objContainer->y = -50;                     // 5 half out, 6 half in
  s.list->_visibleCheck();
  EXPECT_TRUE(s.list->containerArray[0]->visible);
  EXPECT_TRUE(s.list->containerArray[6]->visible);
  EXPECT_FALSE(s.list->containerArray[7]->visible);
}

TEST(Scroll2, GoingToTheBackgroundOrRemovingTheListLeavesItUnpressed) {
  ListOnStage s(600);
  for (int i = 0; i < 12; ++i) s.add(100);
  s.down(500);  // the finger's release is lost with the app in the background
  s.list->_deactivate();
  s.down(500);
  s.move(450);
  EXPECT_DOUBLE_EQ(s.offset(), -50);  // a new press is taken and drags

  s.list->_scr_remove();
  EXPECT_EQ(s.list->objContainer, nullptr);
  EXPECT_EQ(s.list->mouseDownFlg, scroll2::kIdle);
  EXPECT_TRUE(s.list->containerArray.empty());
  EXPECT_FALSE(s.list->hasTouchListeners());
}

}  // namespace
