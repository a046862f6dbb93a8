#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "platform/time/Clock.h"

// Time away is added to the wall clock; a skip too large for the sums stops at
// a cap instead of wrapping the clock into the past.
TEST(ManualClockTest, WallSkipsAddUpAndSaturate) {
  platform::ManualClock clock(1'000'000);
  clock.skipWall(3600);
  clock.advance(2500);
  EXPECT_EQ(clock.epochSeconds(), 1'000'000 + 3600 + 2);
  EXPECT_EQ(clock.nowMs(), 2500);

  const std::int64_t cap = platform::ManualClock::kMaxSkipMs / 1000;
  clock.skipWall(std::numeric_limits<std::int64_t>::max());
  clock.skipWall(std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(clock.epochSeconds(), 1'000'000 + cap + 2);
  clock.skipWall(std::numeric_limits<std::int64_t>::min());
  clock.skipWall(std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(clock.epochSeconds(),
            (1'000'000'000 - platform::ManualClock::kMaxSkipMs + 2500) / 1000);
}
