#include <gtest/gtest.h>

#include <string>

#include "app/Main.h"
#include "castle/CastleFixture.h"
#include "castle/GameScene.h"
#include "castle/SetteiPop.h"
#include "expedition/BokenScene.h"
#include "expedition/KekkaPop.h"
#include "expedition/model/Expedition.h"
#include "harness/Harness.h"
#include "promo/server/PromoServer.h"

namespace {

// A played save entered from the title with the promotion server on
// loopback; the footer banner has loaded by the time the title stands.
struct AdsFixture {
  Harness h;
  explicit AdsFixture(const nlohmann::json& extra = nlohmann::json::object()) {
    h.useNetwork();
    nlohmann::json so = CastleFixture::playedSave(extra);
    so["review"] = 2;
    h.seedStore("zemo", so);
    for (int n = 1; n <= 4; ++n) {
      h.seedStore(SaveData::yushaStoreName(n),
                  {{"murabitoNo", n + 2}, {"murabitoLv", 5}, {"soubiNo", 1}, {"soubiRank", 0}});
    }
    h.start();
    h.settle();
  }
  Main& m() { return h.main(); }
  GameScene* castle() {
    m().toGame(false);
    h.settle();
    return m().gameScene();
  }
};

int markerY(GameScene& gs, int look) {
  const auto* l = gs.siro_haikei->childAs<platform::Clip>("look" + std::to_string(look));
  return static_cast<int>(l->find("ad1")->y);
}

}  // namespace

// The footer banner comes with the castle; the icon waits for the day-start
// banner, leaves while any popup is open and comes back after; a rank rise
// moves it to the new look's marker with that rank's colour; leaving the
// castle stops both.
TEST(ScreenAds, CastleStartsTheFooterAndTheIconThatGivesWayToPopups) {
  AdsFixture f(nlohmann::json{{"shiroRank", 6}});
  GameScene* gs = f.castle();
  ASSERT_NE(gs, nullptr);
  Ad& footer = *f.m().ads().ad_fotter();
  Ad& icon = *f.m().ads().ad_icon1();
  EXPECT_TRUE(footer.shown());
  EXPECT_NE(icon.adUrl.find("&bgcolor=A89D84&"), std::string::npos) << icon.adUrl;
  EXPECT_EQ(icon.adY, markerY(*gs, 6));
  EXPECT_EQ(icon.compFlg, 1);  // loaded with the screen, out of sight
  EXPECT_FALSE(icon.shown());

  f.h.tickUntil([&] { return gs->startFlg == 1; }, 200);
  EXPECT_TRUE(icon.shown());

  // A footer button opens the settings: the icon goes with the tap.
  f.h.tap("fotter.settei_btn");
  ASSERT_TRUE(gs->setteiPop->isOpen());
  EXPECT_FALSE(icon.shown());
  EXPECT_EQ(icon.StartFlg, 0);
  EXPECT_TRUE(footer.shown());
  f.h.tick(5);
  EXPECT_FALSE(icon.shown());
  gs->setteiPop->_close();
  f.h.tick();
  EXPECT_TRUE(icon.shown());

  // The strengthening raises the rank and shows the new look.
  f.h.store("zemo").set("shiroRank", 7);
  gs->setBackdrop(7);
  EXPECT_NE(icon.adUrl.find("&bgcolor=4F6B7B&"), std::string::npos) << icon.adUrl;
  EXPECT_EQ(icon.adY, markerY(*gs, 7));
  EXPECT_NE(markerY(*gs, 7), markerY(*gs, 6));
  EXPECT_TRUE(icon.shown());

  f.m().toBoken(1, false);
  f.h.settle();
  EXPECT_EQ(icon.StartFlg, 0);
  EXPECT_FALSE(icon.shown());
  // The expedition screen starts the footer banner again.
  EXPECT_TRUE(footer.shown());
}

// An icon that opens under a popup (the day-start banner ends while the
// settings are up) is never drawn over it.
TEST(ScreenAds, IconStartedUnderAnOpenPopupStaysAway) {
  AdsFixture f;
  GameScene* gs = f.castle();
  gs->setteiPop->_open();
  f.h.tickUntil([&] { return gs->startFlg == 1; }, 200);
  EXPECT_FALSE(f.m().ads().ad_icon1()->shown());
  gs->setteiPop->_close();
  f.h.tick();
  EXPECT_TRUE(f.m().ads().ad_icon1()->shown());
}

// The result popup carries the panel advert at its marker while it is up,
// and lets it go when it closes.
TEST(ScreenAds, ResultPanelAdvertWhileTheResultIsUp) {
  AdsFixture f(nlohmann::json{{"yushaNum", 4}, {"now_stage", 1}});
  f.m().toBoken(1, false);
  f.h.settle();
  BokenScene* bs = f.m().bokenScene();
  ASSERT_NE(bs, nullptr);
  Ad& panel = *f.m().ads().ad_600_500();
  EXPECT_TRUE(f.m().ads().ad_fotter()->shown());
  f.h.tick(Expedition::startBannerTicks + 1);
  bs->_stop_btn();
  bs->_stop_ok();
  ASSERT_TRUE(bs->kekkaPop->visible);
  f.h.tick();
  EXPECT_EQ(bs->kekkaPop->currentFrame(), 1);
  const auto* marker = bs->kekkaPop->find("ad");
  EXPECT_EQ(panel.adX, static_cast<int>(marker->x) + 320);
  EXPECT_EQ(panel.adY, static_cast<int>(marker->y) + 480);
  EXPECT_EQ(panel.adW, 300);
  EXPECT_EQ(panel.reload_sec, 120);
  EXPECT_TRUE(panel.shown());

  bs->kekkaPop->_close();
  EXPECT_FALSE(panel.shown());
  EXPECT_EQ(panel.StartFlg, 0);
}

// Until the promotion server has answered once, the result popup shows its
// second layout and starts no panel.
TEST(ScreenAds, ResultPanelStaysAwayWithoutTheServer) {
  Harness h;
  h.useNetwork();
  h.server()->stop();
  h.seedStore("zemo", CastleFixture::playedSave({{"yushaNum", 1}, {"now_stage", 1}}));
  h.seedStore(SaveData::yushaStoreName(1),
              {{"murabitoNo", 3}, {"murabitoLv", 5}, {"soubiNo", 1}, {"soubiRank", 0}});
  Main& m = h.start();
  h.settle();
  m.toBoken(1, false);
  h.settle();
  BokenScene* bs = m.bokenScene();
  ASSERT_NE(bs, nullptr);
  h.tick(Expedition::startBannerTicks + 1);
  bs->_stop_btn();
  bs->_stop_ok();
  h.tick(30);
  EXPECT_EQ(bs->kekkaPop->currentFrame(), 2);
  EXPECT_EQ(m.ads().ad_600_500()->StartFlg, 0);
  EXPECT_FALSE(m.ads().ad_600_500()->shown());
}

// A lost expedition loads the panel advert out of sight when its game-over
// banner comes, so that the result popup shows it at once.
TEST(ScreenAds, GameOverLoadsThePanelAheadOutOfSight) {
  AdsFixture f(nlohmann::json{{"yushaNum", 4}, {"now_stage", 10}});
  f.m().toBoken(10, false);
  f.h.settle();
  BokenScene* bs = f.m().bokenScene();
  ASSERT_NE(bs, nullptr);
  Ad& panel = *f.m().ads().ad_600_500();
  EXPECT_EQ(panel.ngFlg, 99);
  ASSERT_TRUE(f.h.tickUntil([&] { return bs->gameover_mc->visible; }, 30000));
  f.h.tick();
  EXPECT_EQ(panel.ngFlg, 0);
  EXPECT_EQ(panel.compFlg, 1);
  EXPECT_FALSE(panel.shown());
  ASSERT_TRUE(f.h.tickUntil([&] { return bs->kekkaPop->visible; }, 200));
  f.h.tick();
  EXPECT_TRUE(panel.shown());
}
