#include "promo/Zengamen.h"

#include <gtest/gtest.h>

#include "harness/Harness.h"
#include "promo/server/PromoServer.h"

namespace {

using Fault = promo::PromoServer::Fault;

// A run of the game on the promotion server, on its first launch or a later one.
struct ZengamenRun {
  explicit ZengamenRun(bool laterLaunch, Fault fault = Fault::kNone, bool hang = false) {
    h.useNetwork();
    h.server()->setFault(fault);
    if (hang) {
      h.server()->hold();
      h.networkCapMs = 0;
    }
    if (laterLaunch) h.seedStore("zemo", {{"ini", 1}, {"op", 1}, {"firstFlg", 1}, {"pushFlg", 1}});
    h.start();
    h.settle();
  }
  ~ZengamenRun() { h.server()->release(); }
  Main& m() { return h.main(); }
  Zengamen& z() { return *m().ads().zengamen(); }
  InterAdMC& inter() { return *m().ads().interAdMC(); }
  bool loadingShown() { return z().clip()->find("loading")->visible; }
  bool backdropShown() { return z().clip()->find("haikei")->visible; }

  Harness h;
};

}  // namespace

// The page loaded during start-up: on a later launch the advert, its backdrop
// and close button come up with the first title and the slots are paused;
// the close button (on the press) puts everything back.
TEST(Zengamen, ShownAtOnceOnTheFirstTitleOfALaterLaunchAndClosedOnThePress) {
  ZengamenRun run(true);
  Zengamen& z = run.z();
  EXPECT_EQ(z.stat, 2);
  EXPECT_TRUE(z.placed());
  EXPECT_TRUE(run.backdropShown());
  EXPECT_FALSE(run.loadingShown());
  EXPECT_TRUE(z.adZengamen->shown());
  EXPECT_EQ(z.adZengamen->view().viewport().x, 80);
  EXPECT_EQ(z.adZengamen->view().viewport().y, 235);
  EXPECT_EQ(run.m().ads().ad_fotter()->timerFlg, 0);
  EXPECT_TRUE(run.m().ads().ad_jisha_zengamen_check());

  ASSERT_TRUE(run.h.press("zengamen.haikei.close_btn"));
  EXPECT_FALSE(z.placed());
  EXPECT_FALSE(z.adZengamen->shown());
  EXPECT_FALSE(run.m().ads().ad_jisha_zengamen_check());
  EXPECT_EQ(run.m().ads().ad_fotter()->StartFlg, 0);  // the title never started it
}

// Never on the very first launch; never at a later title of the same run.
TEST(Zengamen, NeverOnTheFirstLaunchNorAtALaterTitle) {
  ZengamenRun first(false);
  EXPECT_EQ(first.z().stat, 0);
  EXPECT_FALSE(first.z().placed());
  EXPECT_FALSE(first.z().adZengamen->shown());

  ZengamenRun later(true);
  ASSERT_TRUE(later.h.press("zengamen.haikei.close_btn"));
  later.m().toTitle(false);
  later.h.settle();
  EXPECT_FALSE(later.z().placed());
  EXPECT_FALSE(later.z().adZengamen->shown());
}

// A page that does not come within 3 seconds of the title: the loading sign
// shows, then the overlay goes and the slots resume; the abandoned load
// reports nothing when the server answers at last.
TEST(Zengamen, ThreeSecondTimeOutParksItAndTheLateAnswerIsIgnored) {
  ZengamenRun run(true, Fault::kNone, true);
  Zengamen& z = run.z();
  ASSERT_TRUE(z.placed());
  EXPECT_TRUE(run.loadingShown());
  EXPECT_FALSE(run.backdropShown());
  EXPECT_EQ(z.timerFlg, 1);
  run.h.tick(1, 2900);
  EXPECT_TRUE(z.placed());
  run.h.tick(1, 200);
  EXPECT_FALSE(z.placed());
  EXPECT_EQ(z.stat, 0);
  EXPECT_EQ(z.adZengamen->StartFlg, 0);

  run.h.server()->release();
  run.h.networkCapMs = 5000;
  run.h.tick(5);
  EXPECT_FALSE(z.placed());
  EXPECT_FALSE(z.adZengamen->shown());
  EXPECT_EQ(z.stat, 0);
}

// A not-found page, whatever the position of its marker, fails the advert
// for the rest of the run; failing before it was ever started tells Main
// nothing, so an interstitial showing meanwhile stays up.
TEST(Zengamen, NotFoundPageFailsForTheRunAndAnEarlyFailureLeavesTheInterstitial) {
  for (Fault f : {Fault::kNotFoundTitle, Fault::kNotFound}) {
    ZengamenRun run(true, f);
    EXPECT_EQ(run.z().stat, 9);
    EXPECT_FALSE(run.z().placed());
    EXPECT_FALSE(run.z().adZengamen->shown());
  }

  ZengamenRun early(false);
  InterAdMC& inter = early.inter();
  ASSERT_TRUE(inter._start());
  early.z()._error();
  EXPECT_EQ(inter.dispFlg, 1);
  EXPECT_EQ(early.z().stat, 9);
}

// A switch that begins while the advert is up closes it without a notice,
// as the request is taken up at the next tick.
TEST(Zengamen, SceneSwitchClosesItQuietly) {
  ZengamenRun run(true);
  run.m().toGame(false);
  EXPECT_TRUE(run.z().placed());
  run.h.tick();
  EXPECT_FALSE(run.z().placed());
  EXPECT_FALSE(run.z().adZengamen->shown());
  EXPECT_FALSE(run.m().ads().ad_jisha_zengamen_check());
  EXPECT_EQ(run.z().stat, 2);
}

// As the player sees them: the full-screen advert over the title, and the
// interstitial over the loading screen, each with its page drawn.
TEST(PromoShots, FullScreenAdvertAndInterstitialAreDrawn) {
  ZengamenRun run(true);
  const auto dir = std::filesystem::path(ZEMO_BUILD_DIR);
  run.h.shot(dir / "promo-zengamen.png");
  // Inside the advert the page is drawn, not the dimmed title.
  const std::uint32_t page = run.h.backend().pixelAt(320, 300);
  ASSERT_TRUE(run.h.press("zengamen.haikei.close_btn"));
  run.h.shot(dir / "promo-title-after-close.png");
  EXPECT_NE(run.h.backend().pixelAt(320, 300), page);

  run.m().state().save().set("interAdCnt", 3);
  run.m().toGame(false);
  run.h.tick(40);
  ASSERT_EQ(run.inter().dispFlg, 1);
  run.h.shot(dir / "promo-interstitial.png");
}
