#include <gtest/gtest.h>

#include "app/SaveKeys.h"
#include "harness/Harness.h"

// The review reward never lifts the bronze stones past the cap, and is paid
// once: at start-up here, and not again on a later return.
TEST(ReviewReward, CappedAtOnceAndPaidOnce) {
  for (const auto& [before, after] :
       {std::pair{999950, 999999}, std::pair{999999, 999999}, std::pair{10, 110}}) {
    Harness h;
    h.seedStore("zemo", {{"ini", 1}, {"review", 1}, {"ishi1", before}});
    Main& m = h.start();
    EXPECT_EQ(m.so->getInt(SaveKeys::ishi1), after) << before;
    EXPECT_EQ(m.so->getInt(SaveKeys::review), 2);
    m.onDeactivate();
    m.onActivate();
    EXPECT_EQ(m.so->getInt(SaveKeys::ishi1), after) << before;
  }
}
