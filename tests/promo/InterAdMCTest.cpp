#include "promo/InterAdMC.h"

#include <gtest/gtest.h>

#include "harness/Harness.h"
#include "promo/server/PromoServer.h"
#include "state/SaveKeys.h"

namespace {

// A later launch of a played game on the promotion server, past its first
// title (and the full-screen advert closed), with the save keys given.
struct InterRun {
  explicit InterRun(const nlohmann::json& save = nlohmann::json::object()) {
    h.useNetwork();
    nlohmann::json s = {{"ini", 1}, {"op", 1}, {"firstFlg", 1}, {"pushFlg", 1}, {"day", 2}};
    s.update(save);
    h.seedStore("zemo", s);
    h.start();
    h.settle();
    m().ads().call_zengamen_close();
  }
  Main& m() { return h.main(); }
  InterAdMC& inter() { return *m().ads().interAdMC(); }
  // Switches and runs the gate; true when the new scene started.
  bool switchTo(int kind) {
    if (kind == Scene::kGame) m().toGame(true);
    if (kind == Scene::kBoken) m().toBoken(1, true);
    if (kind == Scene::kTitle) m().toTitle(false);
    h.tick(40);
    return !m().switching();
  }
  long long cnt() { return m().state().save().getInt(SaveKeys::interAdCnt); }

  Harness h;
};

}  // namespace

// With the count at three from an earlier run, the uncounted switch from the
// title to the castle shows one and holds the castle until it is closed; the
// close resumes the slots and restarts the timing from that moment.
TEST(InterAdMC, CountFromAnEarlierRunShowsOneThatHoldsTheSwitchUntilClosed) {
  Harness h;
  h.useNetwork();
  h.seedStore("zemo", {{"ini", 1}, {"op", 1}, {"firstFlg", 1}, {"pushFlg", 1}, {"interAdCnt", 3}});
  Main& m = h.start();
  h.settle();
  EXPECT_EQ(m.ads().infoDialogFlg, 1);
  InterAdMC& inter = *m.ads().interAdMC();
  EXPECT_EQ(inter.dispFlg, 0);  // never over the first title

  m.toGame(false);
  h.tick(60);
  EXPECT_TRUE(m.switching());
  EXPECT_EQ(inter.dispFlg, 1);
  EXPECT_TRUE(inter.clip()->visible);
  EXPECT_TRUE(inter.ad->shown());
  EXPECT_EQ(m.switcher().loading()->currentFrame(), 11);
  EXPECT_EQ(m.state().save().getInt(SaveKeys::interAdCnt), 0);
  EXPECT_FALSE(m.ads().zengamen()->placed());
  EXPECT_EQ(m.ads().ad_fotter()->timerFlg, 0);

  h.tick(24 * 60);
  EXPECT_TRUE(m.switching());
  h.clock().skipWall(30);
  ASSERT_TRUE(h.tap("interAdMC.close_btn"));
  EXPECT_EQ(inter.dispFlg, 0);
  EXPECT_FALSE(inter.ad->shown());
  EXPECT_EQ(inter.lastCMTime, m.nowSeconds());
  EXPECT_TRUE(h.settle());
  EXPECT_NE(m.gameScene(), nullptr);
}

// The gates before the time and count rules: never into the expedition, never
// before the opening and the castle's greeting, before the footer banner has
// loaded, or at the first title.
TEST(InterAdMC, GatesKeepItAway) {
  {
    InterRun run(nlohmann::json{{"interAdCnt", 5}});
    run.inter().lastCMTime = 0;
    run.m().toBoken(1, false);
    EXPECT_FALSE(run.m().ads().cm_disp_check(run.m().switcher().targetKind() == Scene::kBoken));
    EXPECT_EQ(run.inter().dispFlg, 0);
  }
  for (const char* key : {"op", "firstFlg"}) {
    InterRun run(nlohmann::json{{"interAdCnt", 5}, {key, 0}});
    EXPECT_TRUE(run.switchTo(Scene::kGame)) << key;
    EXPECT_EQ(run.inter().dispFlg, 0) << key;
  }
  {
    InterRun run(nlohmann::json{{"interAdCnt", 5}});
    run.m().ads().checkOKFlg = 0;
    run.m().ads().ad_fotter()->ngFlg = 1;
    EXPECT_TRUE(run.switchTo(Scene::kGame));
    EXPECT_EQ(run.inter().dispFlg, 0);
  }
  {
    InterRun run(nlohmann::json{{"interAdCnt", 5}});
    run.m().ads().infoDialogFlg = 0;
    EXPECT_TRUE(run.switchTo(Scene::kGame));
    EXPECT_EQ(run.inter().dispFlg, 0);
  }
}

// Strictly more than 50 seconds, or three counted switches; a try that finds
// no loaded page shows nothing but clears both.
TEST(InterAdMC, FiftySecondsStrictlyOrThreeSwitchesAndAFailedTryClearsBoth) {
  InterRun run;
  InterAdMC& inter = run.inter();
  inter.lastCMTime = run.m().nowSeconds() - 50;
  EXPECT_FALSE(run.m().ads().cm_disp_check(false));
  inter.lastCMTime = run.m().nowSeconds() - 51;
  EXPECT_TRUE(run.m().ads().cm_disp_check(false));
  inter._tap();

  EXPECT_TRUE(run.switchTo(Scene::kGame));
  EXPECT_TRUE(run.switchTo(Scene::kGame));
  EXPECT_EQ(run.cnt(), 2);
  EXPECT_EQ(inter.dispFlg, 0);
  EXPECT_FALSE(run.switchTo(Scene::kGame));
  EXPECT_EQ(inter.dispFlg, 1);
  inter._tap();
  run.h.settle();

  for (Ad* a : {inter.ad1.get(), inter.ad2.get()}) a->ngFlg = 1;
  run.m().state().save().set(SaveKeys::interAdCnt, 2);
  inter.lastCMTime = run.m().nowSeconds() - 100;
  EXPECT_TRUE(run.switchTo(Scene::kGame));
  EXPECT_EQ(inter.dispFlg, 0);
  EXPECT_EQ(run.cnt(), 0);
  EXPECT_GE(inter.lastCMTime, run.m().nowSeconds() - 2);  // at the gate, 40 ticks ago
}

// Which slot shows and which one the refresh renews: the newer shows (the
// second on a tie); the older is renewed (the first on a tie), but never the
// one on screen.
TEST(InterAdMC, TieRulesAndTheRefreshNeverReloadsTheSlotOnScreen) {
  InterRun run;
  InterAdMC& inter = run.inter();
  Ad& a1 = *inter.ad1;
  Ad& a2 = *inter.ad2;
  EXPECT_EQ(a1.compFlg, 1);
  EXPECT_EQ(a2.ngFlg, 99);  // placed only, first loaded by the refresh
  run.h.tick(1, InterAdMC::kRefreshMs);
  run.h.tick();
  EXPECT_EQ(a2.compFlg, 1);

  a1.timeStamp = a2.timeStamp = 1000;
  ASSERT_TRUE(inter._start());
  EXPECT_EQ(inter.ad, &a2);
  const std::string onScreen = a2.adUrl_ram;
  run.h.tick(1, InterAdMC::kRefreshMs);  // a tie renews ad1
  run.h.tick();
  EXPECT_EQ(a2.adUrl_ram, onScreen);
  EXPECT_EQ(a1.timeStamp, run.m().nowSeconds());
  run.h.tick(1, InterAdMC::kRefreshMs);  // ad2 is older now but on screen
  run.h.tick();
  EXPECT_EQ(a2.adUrl_ram, onScreen);
  EXPECT_TRUE(a2.shown());
  inter._tap();

  a1.timeStamp = 2000;
  a2.timeStamp = 1000;
  ASSERT_TRUE(inter._start());
  EXPECT_EQ(inter.ad, &a1);
  inter._tap();
  run.h.tick(1, InterAdMC::kRefreshMs);
  EXPECT_NE(a2.adUrl_ram, onScreen);
}

// Going to the background closes it; on return the held scene starts.
TEST(InterAdMC, BackgroundClosesItAndTheHeldSceneStartsOnReturn) {
  InterRun run(nlohmann::json{{"interAdCnt", 3}});
  run.m().toGame(false);
  run.h.tick(40);
  ASSERT_EQ(run.inter().dispFlg, 1);
  run.m().lifecycle().onDeactivate();
  EXPECT_EQ(run.inter().dispFlg, 0);
  EXPECT_FALSE(run.inter().clip()->visible);
  run.m().lifecycle().onActivate();
  EXPECT_TRUE(run.h.settle());
  EXPECT_NE(run.m().gameScene(), nullptr);
}
