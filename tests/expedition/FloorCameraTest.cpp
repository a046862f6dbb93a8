#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "expedition/FloorCamera.h"

namespace {

using Hero = FloorCamera::Hero;

// A column of 1150 px in a window of 420: the offset runs from 0 (the castle
// grounds at the top) down to -730.
FloorCamera::View column(double offset, std::optional<double> leadY, bool dragging = false) {
  FloorCamera::View v;
  v.offset = offset;
  v.minY = -730;
  v.maxY = 0;
  v.half = 210;
  if (leadY) {
    v.top = *leadY - 27;
    v.bottom = *leadY + 27;
  }
  v.dragging = dragging;
  return v;
}

// Runs `ticks` ticks with the lead standing at `leadY`, applying what the
// camera returns as the screen does, and returns the offset reached.
double run(FloorCamera& cam, double offset, std::optional<double> leadY, int ticks,
           bool dragging = false) {
  for (int i = 0; i < ticks; ++i) {
    if (auto at = cam.tick(column(offset, leadY, dragging))) offset = *at;
  }
  return offset;
}

}  // namespace

TEST(FloorCameraLead, TheFightingHeroFirstThenTheDeepestThenTheFrontOne) {
  struct Case {
    std::string what;
    std::vector<Hero> heroes;  // walking order
    int lead;
  };
  const std::vector<Case> cases = {
      {"nobody out yet", {{1, 0, 0, false}, {2, 0, 0, false}}, 0},
      {"the deepest", {{1, 1, 3, false}, {2, 1, 5, false}, {3, 1, 4, false}}, 2},
      {"the front one on a tie", {{3, 1, 4, false}, {1, 1, 4, false}}, 3},
      {"a fight above a walker", {{1, 1, 5, false}, {2, 1, 3, true}}, 2},
      {"the deeper of two fights", {{1, 1, 2, true}, {2, 1, 4, true}, {3, 1, 6, false}}, 2},
      {"the fallen are not followed", {{1, 2, 7, false}, {2, 1, 2, false}}, 2},
      {"all fallen", {{1, 2, 7, false}, {2, 2, 6, false}}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(FloorCamera::lead(c.heroes), c.lead) << c.what;
}

TEST(FloorCameraFollow, GlidesToCentreTheLeadAndStaysInsideTheBounds) {
  struct Case {
    std::string what;
    double from, leadY, reached;
  };
  const std::vector<Case> cases = {
      {"a floor below", -300, 400, -400},
      {"a floor above", -400, 300, -300},
      {"the castle grounds: the top bound", -200, -120, 0},
      {"the last floor: the bottom bound", -500, 1050, -730},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FloorCamera cam;
    // A glide, not a jump: the first tick covers part of the way only.
    const auto first = cam.tick(column(c.from, c.leadY));
    ASSERT_TRUE(first.has_value());
    EXPECT_NE(*first, std::clamp(-c.leadY, -730.0, 0.0));
    EXPECT_LE(std::abs(*first - c.from), FloorCamera::maxStep);
    EXPECT_DOUBLE_EQ(run(cam, *first, c.leadY, 60), c.reached);
  }
}

TEST(FloorCameraFollow, KeepsALeadThatJumpsFloorsInsideTheWindow) {
  FloorCamera cam;
  double offset = run(cam, 0, 100, 60);
  ASSERT_DOUBLE_EQ(offset, -100);
  // A new lead three floors down: the figure would leave the window's bottom
  // edge on the glide's first tick; the camera keeps it in.
  const auto at = cam.tick(column(offset, 420));
  ASSERT_TRUE(at.has_value());
  EXPECT_LE(420 + 27 + *at, 210);
}

// A walking figure bobs and a fighting one lunges: the column resting on the
// lead stays still through that, and follows, landing centred, once the lead
// strays further (a new floor, a new lead).
TEST(FloorCameraFollow, RestsThroughSmallMovesOfTheLeadAndFollowsLargerOnes) {
  FloorCamera cam;
  double offset = run(cam, 0, 400, 60);
  ASSERT_DOUBLE_EQ(offset, -400);
  for (int i = 0; i < 48; ++i) {
    const double bob = (i % 4 < 2 ? 1 : -1) * (i % 3 == 0 ? FloorCamera::restBand : 1.5);
    const auto at = cam.tick(column(offset, 400 + bob));
    ASSERT_TRUE(at.has_value());
    ASSERT_DOUBLE_EQ(*at, -400) << "tick " << i << ", the lead " << bob << " px off centre";
  }
  // Past the band: a glide that lands on the new centre and rests there.
  const double strayed = 400 + FloorCamera::restBand + 6;
  offset = run(cam, offset, strayed, 30);
  EXPECT_DOUBLE_EQ(offset, -strayed);
  EXPECT_DOUBLE_EQ(run(cam, offset, strayed - 5, 10), -strayed);
}

TEST(FloorCameraTakeOver, ADragHoldsTheColumnUntilTheDelayOrALabelTap) {
  FloorCamera cam;
  double offset = run(cam, 0, 400, 60);
  ASSERT_DOUBLE_EQ(offset, -400);
  // The player drags: the camera lets go at once and keeps off after the lift.
  EXPECT_FALSE(cam.tick(column(-100, 400, true)).has_value());
  EXPECT_FALSE(cam.following());
  EXPECT_DOUBLE_EQ(run(cam, -100, 400, 10, true), -100);
  EXPECT_DOUBLE_EQ(run(cam, -100, 400, FloorCamera::resumeTicks - 1), -100);
  // The delay is over: following again, from where the player left the column.
  const auto back = cam.tick(column(-100, 400));
  ASSERT_TRUE(back.has_value());
  EXPECT_TRUE(cam.following());
  EXPECT_LT(*back, -100);
  EXPECT_DOUBLE_EQ(run(cam, *back, 400, 60), -400);

  // A new drag, then a tap on a floor's label: following at once.
  EXPECT_DOUBLE_EQ(run(cam, -700, 400, 3, true), -700);
  EXPECT_DOUBLE_EQ(run(cam, -700, 400, 5), -700);
  cam.follow();
  const auto now = cam.tick(column(-700, 400));
  ASSERT_TRUE(now.has_value());
  EXPECT_GT(*now, -700);
}

TEST(FloorCameraOff, NeverMovesTheColumn) {
  FloorCamera cam(false);
  EXPECT_FALSE(cam.following());
  EXPECT_FALSE(cam.place(column(0, 400)).has_value());
  for (bool dragging : {false, true, false}) {
    EXPECT_FALSE(cam.tick(column(0, 400, dragging)).has_value());
  }
  cam.follow();
  EXPECT_FALSE(cam.tick(column(0, 400)).has_value());
  // Nor does it move one with no lead to follow.
  FloorCamera on;
  EXPECT_FALSE(on.tick(column(-250, std::nullopt)).has_value());
}
