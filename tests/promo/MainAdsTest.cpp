#include <gtest/gtest.h>

#include "harness/Harness.h"
#include "promo/server/PromoServer.h"

namespace {

using Fault = promo::PromoServer::Fault;

// A played save: the opening seen and the castle's greeting confirmed.
nlohmann::json played() {
  return {{"ini", 1}, {"op", 1}, {"firstFlg", 1}, {"pushFlg", 1}, {"day", 2}};
}

}  // namespace

// The footer banner loads at start-up, and with its first good page the
// promotion check holds for the rest of the run. It follows the castle and
// expedition screens (started here as they start it), and the whole set is
// hidden in the background.
TEST(MainAds, FooterLoadsAtStartUpAndFollowsTheScreensAndTheBackground) {
  Harness h;
  h.useNetwork();
  h.seedStore("zemo", played());
  Main& m = h.start();
  ASSERT_TRUE(m.ads().ad_fotter() && m.ads().ad_icon1() && m.ads().ad_600_500());
  EXPECT_FALSE(m.ads().sinsaCheck());
  h.settle();
  EXPECT_TRUE(m.ads().sinsaCheck());
  EXPECT_FALSE(m.ads().ad_fotter()->shown());
  EXPECT_EQ(m.ads().ad_fotter()->adY, 860);
  EXPECT_EQ(m.ads().ad_icon1()->ngFlg, 99);

  m.toGame(false);
  h.settle();
  m.ads().ad_fotter()->_start();
  EXPECT_TRUE(m.ads().ad_fotter()->shown());

  m.lifecycle().onDeactivate();
  EXPECT_FALSE(m.ads().ad_fotter()->shown());
  EXPECT_EQ(m.ads().ad_fotter()->timerFlg, 0);
  m.lifecycle().onActivate();
  EXPECT_TRUE(m.ads().ad_fotter()->shown());
  EXPECT_EQ(m.ads().ad_fotter()->timerFlg, 1);

  // Once latched, a later failure of the banner leaves the check true.
  h.server()->setFault(Fault::kNotFound);
  m.ads().ad_fotter()->_reload();
  h.tick();
  EXPECT_EQ(m.ads().ad_fotter()->ngFlg, 1);
  EXPECT_FALSE(m.ads().ad_fotter()->shown());
  EXPECT_TRUE(m.ads().sinsaCheck());
}

// When the server is down, answers garbage or hangs, the game plays on with
// every slot hidden and the promotion check false; no tick waits for it.
TEST(MainAds, BrokenServerLeavesEverySlotHiddenAndTheCheckFalse) {
  for (int k = 0; k < 4; ++k) {
    Harness h;
    h.useNetwork();
    if (k == 0) h.server()->stop();
    if (k == 1) h.server()->setFault(Fault::kWrongType);
    if (k == 2) h.server()->setFault(Fault::kNotFoundTitle);
    if (k == 3) h.server()->setFault(Fault::kRedirectToFile);
    h.seedStore("zemo", played());
    Main& m = h.start();
    h.settle();
    m.toGame(false);
    ASSERT_TRUE(h.settle()) << k;
    for (Ad* ad : {m.ads().ad_fotter(), m.ads().ad_icon1(), m.ads().ad_600_500()}) ad->_start();
    h.tick(24 * 12);
    EXPECT_FALSE(m.ads().sinsaCheck()) << k;
    EXPECT_NE(m.gameScene(), nullptr);
    for (Ad* ad : {m.ads().ad_fotter(), m.ads().ad_icon1(), m.ads().ad_600_500()})
      EXPECT_FALSE(ad->shown()) << k << " slot " << ad->AdNo;
  }
}

// Without web views the game has no slots at all and the check stays false.
TEST(MainAds, NoWebViewsNoSlots) {
  Harness h;
  h.seedStore("zemo", played());
  Main& m = h.start();
  h.settle();
  m.toGame(false);
  h.settle();
  EXPECT_EQ(m.ads().ad_fotter(), nullptr);
  EXPECT_FALSE(m.ads().sinsaCheck());
  m.lifecycle().onDeactivate();
  m.lifecycle().onActivate();
}
