#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "castle/CastleFixture.h"
#include "castle/GameScene.h"
#include "harness/Harness.h"
#include "promo/server/PromoServer.h"
#include "state/SaveKeys.h"

// The review reward never lifts the bronze stones past the cap, and is paid
// once: at start-up here, and not again on a later return.
TEST(ReviewReward, CappedAtOnceAndPaidOnce) {
  for (const auto& [before, after] :
       {std::pair{999950, 999999}, std::pair{999999, 999999}, std::pair{10, 110}}) {
    Harness h;
    h.seedStore("zemo", {{"ini", 1}, {"review", 1}, {"ishi1", before}});
    Main& m = h.start();
    EXPECT_EQ(m.state().save().getInt(SaveKeys::ishi1), after) << before;
    EXPECT_EQ(m.state().save().getInt(SaveKeys::review), 2);
    m.lifecycle().onDeactivate();
    m.lifecycle().onActivate();
    EXPECT_EQ(m.state().save().getInt(SaveKeys::ishi1), after) << before;
  }
}

// On day 3, once the footer banner has loaded, the castle asks for a review.
// Agreeing opens the review page; the 100 stones arrive when the player comes
// back from the browser, reach the disk and the header at once, and are paid
// once however often the game goes away afterwards, a long absence that
// rebuilds the castle included. The settings' review button opens the page
// again and pays nothing more.
TEST(ReviewReward, AgreeingPaysOnTheReturnOnceAcrossAway) {
  Harness h;
  h.useNetwork();
  std::vector<std::string> opened;
  h.browserLauncher = [&](const std::string& url) {
    opened.push_back(url);
    return true;
  };
  h.seedStore("zemo", CastleFixture::playedSave({{"day", 7}, {"ishi1", 40}}));
  Main& m = h.start();
  h.settle();
  ASSERT_TRUE(h.tickUntil([&] { return m.ads().sinsaCheck(); }, 200));
  m.toGame(false);
  h.settle();
  ASSERT_TRUE(m.gameScene()->review_pop->visible);
  ASSERT_TRUE(h.tap("review_pop.ok_btn"));
  const std::string page = "http://" + h.server()->host() + "/api_v1/review.php?app_id=79";
  ASSERT_EQ(opened, std::vector<std::string>{page});
  EXPECT_EQ(platform::Store("zemo", h.dataDir()).getInt(SaveKeys::review), 1);
  EXPECT_EQ(m.state().save().getInt(SaveKeys::ishi1), 40);

  auto away = [&](int seconds) {
    h.stage().onDeactivate();
    h.clock().skipWall(seconds);
    h.stage().onActivate();
    h.settle();
  };
  auto header = [&] {
    return static_cast<platform::TextField*>(m.gameScene()->find("header.ishi1_txt"))->text();
  };
  away(20);
  EXPECT_EQ(m.state().save().getInt(SaveKeys::ishi1), 140);
  EXPECT_EQ(header(), "140 コ");
  platform::Store onDisk("zemo", h.dataDir());
  EXPECT_EQ(onDisk.getInt(SaveKeys::review), 2);
  EXPECT_EQ(onDisk.getInt(SaveKeys::ishi1), 140);

  away(20);
  away(3600);
  ASSERT_NE(m.gameScene(), nullptr);
  EXPECT_EQ(m.state().save().getInt(SaveKeys::ishi1), 140);
  EXPECT_EQ(header(), "140 コ");

  ASSERT_TRUE(h.tap("fotter.settei_btn"));
  ASSERT_TRUE(h.tap("setteiPop.review_btn"));
  EXPECT_EQ(opened, (std::vector<std::string>{page, page}));
  away(20);
  EXPECT_EQ(m.state().save().getInt(SaveKeys::ishi1), 140);
  EXPECT_EQ(m.state().save().getInt(SaveKeys::review), 2);
}
