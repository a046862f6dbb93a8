#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/TitleScene.h"
#include "castle/CastleFixture.h"
#include "platform/input/Focus.h"

namespace {

using platform::KeyAction;

nlohmann::json hero() {
  return {{"murabitoNo", 3}, {"murabitoLv", 5}, {"soubiNo", 1}, {"soubiRank", 0}};
}

struct FocusFixture : CastleFixture {
  using CastleFixture::CastleFixture;
  platform::Focus& focus() { return h.stage().focus(); }
  std::string focused() {
    platform::DisplayObject* o = focus().focused();
    return o ? ScriptRunner::pathOf(h.stage(), *o) : "none";
  }
  std::string press(KeyAction a) {
    focus().act(a);
    h.stage().runPosted();
    return focused();
  }
  std::string order() {
    std::string s;
    for (platform::DisplayObject* o : focus().controls()) {
      s += (s.empty() ? "" : " ") + ScriptRunner::pathOf(h.stage(), *o);
    }
    return s;
  }
};

}  // namespace

// Each screen: how it is reached, the reading order of what the keyboard can
// focus there, where the focus opens, and a walk of keys with the focus
// after each ("none": nothing focused, "closed": the popup went away).
TEST(CastleFocus, OrderDefaultArrowsAndEscapeOnEachScreen) {
  using K = KeyAction;
  struct Step {
    KeyAction key;
    std::string then;
  };
  struct Case {
    const char* screen;
    int heroes;
    const char* open;  // the button that opens the popup; empty: the castle itself
    std::string order, opensOn;
    std::vector<Step> walk;
  };
  const std::string castle =
      "speed_btn shop_btn help_btn zukan_btn settei_btn shoji_soubi_btn kyoka_btn boken_btn";
  const Case cases[] = {
      {"castle, party not full",
       1,
       "",
       castle,
       "none",
       {{K::Next, "speed_btn"},
        {K::Next, "shop_btn"},
        {K::Down, "help_btn"},
        {K::Down, "zukan_btn"},
        {K::Right, "settei_btn"},
        {K::Left, "zukan_btn"},
        {K::Left, "zukan_btn"},
        {K::Previous, "help_btn"},
        {K::Back, "help_btn"}}},
      {"castle, party full",
       4,
       "",
       castle,
       "boken_btn",
       {{K::Up, "speed_btn"}, {K::Previous, "boken_btn"}, {K::Next, "speed_btn"}}},
      {"shop over the castle",
       1,
       "shop_btn",
       "close_btn btn1 btn2 btn3 btn4 btn5 btn6 tugi",
       "btn1",
       {{K::Right, "btn2"},
        {K::Down, "btn5"},
        {K::Down, "tugi"},
        {K::Up, "btn6"},
        {K::Previous, "btn5"},
        {K::Back, "closed"}}},
      {"expedition map",
       1,
       "fotter.boken_btn",
       "close_btn bokenPop.b1 bokenPop.b2 bokenPop.b3 bokenPop.b4 b1 b2 b3 b4 b5 b10 b9 b8 b7 b6",
       "b3",
       {{K::Right, "b4"},
        {K::Down, "b7"},
        {K::Left, "b8"},
        {K::Up, "b3"},
        {K::Up, "bokenPop.b3"},
        {K::Back, "closed"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    std::vector<nlohmann::json> heroes(c.heroes, hero());
    FocusFixture f({{"now_stage", 3}, {"yushaNum", c.heroes}}, heroes);
    f.passBanner();
    if (*c.open) {
      ASSERT_TRUE(f.h.tap(c.open));
      f.h.tick(2);
    }
    platform::DisplayObject* popup = f.gs->popupOpen() ? f.focus().controls().front() : nullptr;
    EXPECT_EQ(f.order(), c.order);
    EXPECT_EQ(f.press(K::None), c.opensOn);
    for (const Step& s : c.walk) {
      f.press(s.key);
      f.h.tick(2);
      const bool closed = popup && !popup->visibleOnStage();
      EXPECT_EQ(closed ? "closed" : f.focused(), s.then);
    }
  }
}

// A popup shuts the focus out of what is under it, as it does touches; once
// it closes, the focus is back on the castle's default.
TEST(CastleFocus, ClosingAPopupReturnsToTheCastlesDefault) {
  std::vector<nlohmann::json> heroes(4, hero());
  FocusFixture f({{"yushaNum", 4}}, heroes);
  f.passBanner();
  EXPECT_EQ(f.press(KeyAction::None), "boken_btn");
  EXPECT_EQ(f.press(KeyAction::Left), "kyoka_btn");
  f.press(KeyAction::Press);
  f.h.tick(2);
  ASSERT_TRUE(f.gs->popupOpen());
  EXPECT_EQ(f.focused(), "ok_btn");
  f.press(KeyAction::Back);
  f.h.tick(2);
  EXPECT_EQ(f.focused(), "boken_btn");
  // The mouse hides the ring; the next key brings it back where it was.
  f.focus().pointerUsed();
  EXPECT_FALSE(f.focus().shown());
  EXPECT_EQ(f.press(KeyAction::None), "boken_btn");
  EXPECT_TRUE(f.focus().shown());
}

// On the title the way back does nothing; Return presses the title as a tap
// anywhere does and the opening starts.
TEST(CastleFocus, TitleIgnoresEscapeAndTakesReturn) {
  Harness h;
  h.start();
  h.settle();
  ASSERT_NE(h.main().titleScene(), nullptr);
  h.stage().focus().act(KeyAction::Back);
  h.tick(30);
  ASSERT_NE(h.main().titleScene(), nullptr);
  EXPECT_EQ(h.main().titleScene()->op, nullptr);
  h.stage().focus().act(KeyAction::Press);
  EXPECT_TRUE(h.tickUntil([&] { return h.main().titleScene() && h.main().titleScene()->op; }, 10));
}
