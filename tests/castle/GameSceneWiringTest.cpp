#include <gtest/gtest.h>

#include "castle/CastleFixture.h"
#include "castle/SoubiPop.h"

namespace {

// Whether the element or anything under it still has a touch listener.
bool anyListener(const platform::DisplayObject& el) {
  if (el.hasTouchListeners()) return true;
  if (!el.isContainer()) return false;
  const auto& c = static_cast<const platform::Container&>(el);
  for (int i = 0; i < c.numChildren(); ++i) {
    if (anyListener(*c.childAt(i))) return true;
  }
  return false;
}

}  // namespace

// Leaving the castle takes every control's listener off, the popups' too, and
// stops the per-tick loop; starting again wires each control exactly once.
TEST(GameSceneWiring, RemoveUnwiresEverythingAndStartWiresOnce) {
  CastleFixture fx;
  fx.passBanner();
  GameScene& gs = *fx.gs;
  ASSERT_TRUE(anyListener(*gs.header));
  ASSERT_TRUE(anyListener(*gs.soubiPop));

  gs._remove();
  EXPECT_FALSE(anyListener(gs));
  const int statCnt = gs.statCnt;
  fx.h.tick(5);
  EXPECT_EQ(gs.statCnt, statCnt) << "the loop still runs";

  // Started twice: one tap on the speed switch flips it once.
  gs._start();
  gs._start();
  const int speed = gs.speedFlg;
  ASSERT_TRUE(fx.h.tap("header.speed_btn"));
  EXPECT_EQ(gs.speedFlg, 1 - speed);
  gs._remove();
  EXPECT_FALSE(anyListener(gs));
}
