#include "ui/HandlerSet.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display/Shape.h"
#include "platform/stage/Stage.h"
#include "platform/time/Clock.h"

using namespace platform;

namespace {

struct Fixture {
  ManualClock clock;
  Stage stage{clock, DeviceProfile::desktop()};
  std::vector<std::string> log;

  // A 100 x 100 button at (x, 0).
  DisplayObject* button(const std::string& name, double x) {
    auto* b = stage.addChild(std::make_unique<Shape>(Rect{0, 0, 100, 100}, 0xff0000));
    b->name = name;
    b->x = x;
    return b;
  }
  void tapAt(double x) {
    stage.input().down(x, 50);
    stage.input().up(x, 50);
  }
};

}  // namespace

TEST(HandlerSet, EveryListenerGoesWithTheSet) {
  Fixture fx;
  auto* a = fx.button("a", 0);
  auto* b = fx.button("b", 200);
  {
    HandlerSet set;
    set.onRelease(*a, [&] { fx.log.push_back("a"); });
    set.onPress(*b, [&] { fx.log.push_back("b"); });
    set.onTick(fx.stage, [&] { fx.log.push_back("tick"); });
    fx.tapAt(50);
    fx.tapAt(250);
    fx.stage.tick();
    EXPECT_EQ(fx.log, (std::vector<std::string>{"a", "b", "tick"}));
    EXPECT_TRUE(set.has(*a));
    EXPECT_TRUE(set.has(fx.stage));
  }
  fx.log.clear();
  fx.tapAt(50);
  fx.tapAt(250);
  fx.stage.tick();
  EXPECT_TRUE(fx.log.empty());
  EXPECT_FALSE(a->hasTouchListeners());
  EXPECT_FALSE(b->hasTouchListeners());
}

TEST(HandlerSet, RemoveTakesOneElementAndClearLetsTheOwnerWireAgain) {
  Fixture fx;
  auto* a = fx.button("a", 0);
  auto* b = fx.button("b", 200);
  // Another owner's listener on the same element stays.
  a->addTouchListener([&](TouchEvent& e) {
    if (e.type == TouchEvent::Type::Up) fx.log.push_back("other");
  });
  HandlerSet set;
  set.onRelease(*a, [&] { fx.log.push_back("a"); });
  set.onRelease(*b, [&] { fx.log.push_back("b"); });
  set.remove(*a);
  fx.tapAt(50);
  fx.tapAt(250);
  EXPECT_EQ(fx.log, (std::vector<std::string>{"other", "b"}));

  // A handler that clears its own set and wires again (a screen restarting
  // from one of its buttons) keeps exactly the new wiring.
  fx.log.clear();
  set.clear();
  set.onRelease(*a, [&] {
    fx.log.push_back("restart");
    set.clear();
    set.onRelease(*b, [&] { fx.log.push_back("b2"); });
  });
  fx.tapAt(50);
  fx.tapAt(50);
  fx.tapAt(250);
  EXPECT_EQ(fx.log, (std::vector<std::string>{"other", "restart", "other", "b2"}));
}

TEST(HandlerSet, ElementsAndStagesGoneFirstAreSkipped) {
  // Run under the address sanitizer: removing from a destroyed element or
  // stage would be a use after free.
  HandlerSet set;
  {
    Fixture fx;
    auto* a = fx.button("a", 0);
    set.onRelease(*a, [] {});
    set.onTick(fx.stage, [] {});
    a->removeFromParent().reset();
    set.remove(fx.stage);
    EXPECT_FALSE(set.has(fx.stage));
    set.onTick(fx.stage, [] {});
  }
  set.clear();
  EXPECT_TRUE(set.empty());
}
