/*
 * Sends touches to a stage through its input and checks which element is hit, who is told and when
 * buttons act. The boxes log each notice as box, kind and target, so one comparison covers the
 * path and order of delivery. Hit testing comes first, then the two button kinds built on the
 * notices, and last the scaling and centring of the stage in a window.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/Shape.h"
#include "platform/input/TouchInput.h"
#include "platform/stage/Stage.h"
#include "platform/stage/StageFit.h"
#include "platform/time/Clock.h"

using namespace platform;

namespace {

struct Fixture {
  ManualClock clock;
  Stage stage{clock, DeviceProfile::desktop()};
  std::vector<std::string> log;

  // A 100 x 100 container at (x, y) with a named shape filling it, logging
  // every notice it sees.
  Container* box(Container& parent, const std::string& name, double x, double y) {
    auto* c = parent.addChild(std::make_unique<Container>());
    c->name = name;
    c->x = x;
    c->y = y;
    auto* s = c->addChild(std::make_unique<Shape>(Rect{0, 0, 100, 100}, 0xff0000));
    s->name = name + "-face";
    // The name is captured by value because the listener lives on after box() returns.
    c->addTouchListener([this, name](TouchEvent& e) {
      // Indexed by the numeric value of the event type, so the order here must match that of the
      // enum.
      const char* kinds[] = {"down", "move", "up", "leave"};
      log.push_back(name + ":" + kinds[int(e.type)] + ":" + e.target->name);
    });
    return c;
  }
};

}  // namespace

TEST(TouchInput, TopmostVisibleElementIsHitAndNoticesBubble) {
  Fixture fx;
  Container* back = fx.box(fx.stage, "back", 0, 0);
  Container* front = fx.box(fx.stage, "front", 50, 50);
  Container* inner = fx.box(*front, "inner", 0, 0);
  fx.stage.input().down(60, 60);
  // All three boxes cover (60, 60), but the touch goes to the one added last and deepest. The
  // notice then climbs through its parents only, so back, a sibling of front, hears nothing. The
  // target stays the shape that was hit.
  EXPECT_EQ(fx.log, (std::vector<std::string>{"inner:down:inner-face", "front:down:inner-face"}));
  fx.log.clear();

  inner->visible = false;
  EXPECT_EQ(fx.stage.input().hitTest(60, 60)->name, "front-face");
  front->x = kParkX;  // parked off stage
  EXPECT_EQ(fx.stage.input().hitTest(60, 60)->name, "back-face");
  back->visible = false;
  EXPECT_EQ(fx.stage.input().hitTest(60, 60), nullptr);
}

TEST(TouchInput, SingleTouchTargetTakesTheTouchForItsChildren) {
  Fixture fx;
  Container* btn = fx.box(fx.stage, "btn", 0, 0);
  fx.box(*btn, "label", 10, 10);
  // The point lies on both the button's face and the label, yet the button itself is returned as
  // the target.
  btn->mouseChildren = false;
  EXPECT_EQ(fx.stage.input().hitTest(20, 20), btn);
  btn->mouseEnabled = false;  // and with mouseEnabled off the subtree is transparent
  EXPECT_EQ(fx.stage.input().hitTest(20, 20), nullptr);
}

TEST(TouchInput, MirroredAndMaskedElementsHitWhereTheyAreDrawn) {
  Fixture fx;
  Container* m = fx.box(fx.stage, "mirrored", 200, 0);
  // The face spans 0 to 100 in the container's own coordinates, so at x = 200 with scale -1 it
  // runs from 200 down to 100.
  m->scaleX = -1;  // now covers x 100..200
  EXPECT_EQ(fx.stage.input().hitTest(150, 50), m->childAt(0));
  EXPECT_EQ(fx.stage.input().hitTest(250, 50), nullptr);
  Container* win = fx.stage.addChild(std::make_unique<Container>());
  win->x = 300;
  // The mask is in the container's own coordinates and covers 300 to 350 across the stage and 0 to
  // 50 down. The point (320, 80) is on the shape but below the mask, so it misses.
  win->mask = Rect{0, 0, 50, 50};
  fx.box(*win, "clipped", 0, 0);
  EXPECT_NE(fx.stage.input().hitTest(320, 20), nullptr);
  EXPECT_EQ(fx.stage.input().hitTest(320, 80), nullptr);
}

TEST(Buttons, ReleaseButtonActsOnlyWhenLiftedOverTheElementItWentDownOn) {
  Fixture fx;
  Container* a = fx.box(fx.stage, "a", 0, 0);
  fx.box(fx.stage, "b", 200, 0);
  int pressedA = 0;
  button::onRelease(*a, [&] { ++pressedA; });

  fx.stage.input().down(50, 50);
  fx.stage.input().up(50, 50);
  EXPECT_EQ(pressedA, 1);

  // Down on a, lifted over b: no action, and a hears that the finger left.
  fx.log.clear();
  fx.stage.input().down(50, 50);
  // No move comes in between, so the lift itself must tell a that the finger left before b gets
  // its up.
  fx.stage.input().up(250, 50);
  EXPECT_EQ(pressedA, 1);
  EXPECT_EQ(fx.log, (std::vector<std::string>{"a:down:a-face", "a:leave:a-face", "b:up:b-face"}));

  // Down on b, lifted over a: no action either.
  fx.stage.input().down(250, 50);
  fx.stage.input().up(50, 50);
  EXPECT_EQ(pressedA, 1);

  // Moved off and back before lifting: the press was lost on leaving.
  fx.stage.input().down(50, 50);
  fx.stage.input().move(250, 50);
  fx.stage.input().move(50, 50);
  // The finger is lifted over the element it went down on, but the leave had already ended the
  // press, and coming back does not restore it.
  fx.stage.input().up(50, 50);
  EXPECT_EQ(pressedA, 1);
}

TEST(Buttons, PressButtonActsOnTheDown) {
  Fixture fx;
  Container* a = fx.box(fx.stage, "a", 0, 0);
  int n = 0;
  button::onPress(*a, [&] { ++n; });
  fx.stage.input().down(10, 10);
  EXPECT_EQ(n, 1);
  // The lift must not trigger the action a second time.
  fx.stage.input().up(10, 10);
  EXPECT_EQ(n, 1);
}

// The scale is the largest at which the 640 x 960 stage fits, and the space left over is split
// evenly. For 1080 x 1920 the scale is 1080 / 640 = 1.6875, the stage becomes 1620 high, and (1920
// - 1620) / 2 = 150 remains above and below.
TEST(StageFit, WholeStageShownScaledAndCentredForEachProfile) {
  struct Case {
    const char* profile;
    int windowW, windowH;
    double scale, offX, offY;
  };
  const Case cases[] = {
      {"desktop", 640, 960, 1.0, 0, 0},
      {"desktop", 1280, 960, 1.0, 320, 0},  // wide window: side margins
      {"android-tall", 1080, 1920, 1080.0 / 640, 0, (1920 - 960 * 1080.0 / 640) / 2},
      {"ios-tall", 1170, 2532, 1170.0 / 640, 0, (2532 - 960 * 1170.0 / 640) / 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.profile);
    const auto p = DeviceProfile::byName(c.profile);
    // The profile is looked up by name and may be absent, so this must stop the test before p is
    // dereferenced.
    ASSERT_TRUE(p);
    const StageFit f = StageFit::fit(c.windowW, c.windowH, p->visibleStageHeight());
    EXPECT_NEAR(f.scale, c.scale, 1e-9);
    EXPECT_NEAR(f.offsetX, c.offX, 1e-9);
    EXPECT_NEAR(f.offsetY, c.offY, 1e-9);
  }
  EXPECT_EQ(DeviceProfile::byName("desktop")->visibleStageHeight(), 960);
  // The window height in stage units with the fraction dropped: 1920 / 1.6875 = 1137.8 gives 1137.
  EXPECT_EQ(DeviceProfile::byName("android-tall")->visibleStageHeight(), 1137);
  EXPECT_EQ(DeviceProfile::byName("ios-tall")->visibleStageHeight(), 1385);
  EXPECT_NE(DeviceProfile::byName("ios-tall")->manufacturer.find("iOS"), std::string::npos);
}
