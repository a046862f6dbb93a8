/*
 * Drives the castle screen through a headless game: a save is seeded, the screen entered, ticks
 * are run by hand and taps sent by element path, then fields of the scene, the shown texts and the
 * store are compared. Entry comes first, with the start banner, the popups that hold it back and
 * the clamped counters; then the header controls, the villager's number, level and walk, and the
 * layout on tall screens. The seed has to be in place before entry, because the checks right after
 * entry already depend on it. Where a test opens its own platform::Store on the data directory, it
 * is asking what has reached the disk, as opposed to the save held in memory.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/ED.h"
#include "castle/CastleFixture.h"
#include "castle/ShopPop.h"
#include "castle/SoubiPop.h"

TEST(GameSceneBanner, EightyTicksWithTheJingleAt12AndTheCastleMusicAt80) {
  CastleFixture c({{"day", 7}});
  EXPECT_EQ(c.m().sound().mainSoundFlg, 0);
  // The shown day runs 4 behind the stored one, so a stored 7 reads as day 3 here and in both
  // banner texts.
  EXPECT_EQ(c.text("header.day_txt"), "３日目");
  EXPECT_EQ(c.text("start_pop._in.day_mc.day_txt1"), "３日目 スタート");
  EXPECT_EQ(c.text("start_pop._in.day_mc.day_txt2"), "３日目 スタート");
  EXPECT_TRUE(c.gs->start_pop->visible);
  const double y = c.mura().y;
  // Every tick is checked, so a sound or flag that changes one tick early or late fails. Tick 80
  // ends the banner but does not yet move the villager; the first step of 3 comes with tick 81.
  for (int t = 1; t <= 80; ++t) {
    c.h.tick();
    const int want = t < 12 ? 0 : t < 80 ? 2 : 1;
    ASSERT_EQ(c.m().sound().mainSoundFlg, want) << "tick " << t;
    ASSERT_EQ(c.gs->startFlg, t < 80 ? 0 : 1) << "tick " << t;
    ASSERT_EQ(c.mura().y, y) << "the villager waits for the banner, tick " << t;
  }
  EXPECT_FALSE(c.gs->start_pop->visible);
  c.h.tick();
  EXPECT_EQ(c.mura().y, y - 3);
}

TEST(GameSceneBanner, FirstTimeGreetingBlocksTheTickUntilOk) {
  Harness h;
  h.start();
  h.settle();
  h.main().state().save().set("op", 1);
  h.main().toGame(false);
  h.settle();
  GameScene* gs = h.main().gameScene();
  ASSERT_TRUE(gs->first_pop->visible);
  EXPECT_EQ(gs->first_pop->x, 320);
  EXPECT_EQ(h.main().sound().mainSoundFlg, 5);
  EXPECT_EQ(static_cast<platform::TextField*>(gs->find("header.day_txt"))->text(), "１日目");
  const double y = gs->murabito->y;
  EXPECT_EQ(y, gs->target2->y);
  // 200 ticks is well past the banner's 80, so a banner counting on behind the greeting would show
  // up in startCnt or the music.
  h.tick(200);
  EXPECT_EQ(gs->startCnt, 0);
  EXPECT_EQ(gs->murabito->y, y);
  EXPECT_EQ(h.main().sound().mainSoundFlg, 5);
  ASSERT_TRUE(h.tap("first_pop.ok_btn"));
  EXPECT_FALSE(gs->first_pop->visible);
  h.tick();  // written at the end of the tick
  // A second Store on the same directory reads the file itself, which proves the flag was written
  // and not just set in memory.
  EXPECT_EQ(platform::Store("zemo", h.dataDir()).getInt("firstFlg"), 1);
  h.tick(80);
  EXPECT_EQ(gs->startFlg, 1);
  EXPECT_EQ(h.main().sound().mainSoundFlg, 1);
  h.tick();
  EXPECT_LT(gs->murabito->y, y);
}

TEST(GameSceneEntry, CountersAreClampedShownAndKeptInTheStore) {
  // The values lie on both sides of the caps: ishi1 is one over 999999 and comes down to it, ishi2
  // sits exactly on it and stays, ishi3 is far below and passes unchanged. Items have their own
  // cap of 99, so 150 becomes 99.
  CastleFixture c({{"point", 1234567},
                   {"ishi1", 1000000},
                   {"ishi2", 999999},
                   {"ishi3", 12},
                   {"item1", 150},
                   {"item2", 99},
                   {"shiroRank", 3}});
  auto& so = c.m().state().save();
  EXPECT_EQ(so.getInt("point"), 999999);
  EXPECT_EQ(so.getInt("ishi1"), 999999);
  EXPECT_EQ(so.getInt("ishi2"), 999999);
  EXPECT_EQ(so.getInt("item1"), 99);
  EXPECT_EQ(c.text("header.point_txt"), "999999 G");
  EXPECT_EQ(c.text("header.ishi1_txt"), "999999 コ");
  EXPECT_EQ(c.text("header.ishi3_txt"), "12 コ");
  EXPECT_EQ(c.text("header.item1_txt"), "99");
  EXPECT_EQ(c.text("header.item2_txt"), "99");
  EXPECT_EQ(c.text("header.rank_txt"), "3");
  EXPECT_EQ(c.gs->find("header.shiro_name")->asClip()->currentFrame(), 3);
  EXPECT_EQ(c.gs->siro_haikei->currentFrame(), 3);
  EXPECT_FALSE(c.gs->header_dummy->visible);
  EXPECT_EQ(c.text("header_dummy.point_txt"), "999999 G");
}

TEST(GameSceneEntry, OneOffPopupsByDayReviewAndClearFlag) {
  struct Case {
    int day, review, clearPopDisp;
    bool sinsa;
    bool reviewPop, clearPop;
  };
  // The first row meets all the conditions for the review popup; the next three each break one of
  // them: the day, the stored review value, the sinsa flag. The last row has the clear flag set
  // and must show the clear popup without the review popup.
  const Case cases[] = {
      {7, 0, 0, true, true, false},   {6, 0, 0, true, false, false}, {7, 9, 0, true, false, false},
      {7, 0, 0, false, false, false}, {9, 0, 1, true, false, true},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE("day " + std::to_string(k.day) + " review " + std::to_string(k.review) +
                 " clear " + std::to_string(k.clearPopDisp));
    Harness h;
    h.seedStore("zemo", CastleFixture::playedSave({{"day", k.day},
                                                   {"review", k.review},
                                                   {"clearPopDisp", k.clearPopDisp},
                                                   {"now_stage", 2}}));
    h.start();
    h.settle();
    // Has to be set before toGame, since the popups and the play button are checked as the entry
    // leaves them.
    h.main().ads().checkOKFlg = k.sinsa ? 1 : 0;
    h.main().toGame(false);
    h.settle();
    GameScene* gs = h.main().gameScene();
    EXPECT_EQ(gs->review_pop->visible, k.reviewPop);
    EXPECT_EQ(gs->clearPop->visible, k.clearPop);
    EXPECT_EQ(gs->find("siro_haikei.look1.asobu_btn")->visible, k.sinsa);
    const bool blocked = k.reviewPop || k.clearPop;
    EXPECT_EQ(h.main().sound().mainSoundFlg, blocked ? 5 : 0);
    h.tick(20);
    EXPECT_EQ(gs->startCnt, blocked ? 0 : 20);
    if (k.clearPop) {
      // Written at once: a kill before OK does not show it again.
      EXPECT_EQ(platform::Store("zemo", h.dataDir()).getInt("clearPopDisp"), 0);
      EXPECT_EQ(static_cast<platform::TextField*>(gs->find("clearPop.stage_txt1"))->text(), "LV2.");
      // The three boxes show consecutive equipment rows that end at getResipi(2). If that returned
      // 6, first would be 4 and the boxes would show rows 4, 5 and 6, with the HP taken from
      // column 0 to match the rank 0 shown.
      const int first = h.main().pro().getResipi(2) - 2;
      for (int i = 1; i <= 3; ++i) {
        const std::string box = "clearPop.box" + std::to_string(i);
        EXPECT_EQ(static_cast<platform::TextField*>(gs->find(box + ".rank_txt"))->text(), "0");
        EXPECT_EQ(static_cast<platform::TextField*>(gs->find(box + ".hp_txt"))->text(),
                  std::to_string(h.main().tables().soubiHPArray[first + i - 1][0]));
      }
      ASSERT_TRUE(h.tap("clearPop.ok_btn"));
      // A clear flag of 1 closes without an ending; the value 2 in the next test is what starts
      // one.
      EXPECT_EQ(gs->ed, nullptr);
    }
    if (k.reviewPop) {
      ASSERT_TRUE(h.tap("review_pop.ng_btn"));
      // 9 is the value that kept the popup away in the third case, so declining stops it from
      // coming back.
      EXPECT_EQ(h.main().state().save().getInt("review"), 9);
      EXPECT_EQ(platform::Store("zemo", h.dataDir()).getInt("review"), 0);  // not written yet
    }
    h.tick(20);
    // The banner count starts from zero once the popup is answered: blocked cases have counted
    // just the last 20 ticks, the others all 40.
    EXPECT_EQ(gs->startCnt, blocked ? 20 : 40);
  }
}

TEST(GameSceneEntry, AllClearOkPlaysTheEndingAndItsEndTakesItOff) {
  Harness h;
  h.seedStore("zemo", CastleFixture::playedSave({{"clearPopDisp", 2}, {"now_stage", 10}}));
  h.start();
  h.settle();
  h.main().toGame(false);
  h.settle();
  GameScene* gs = h.main().gameScene();
  ASSERT_TRUE(gs->clearPop->visible);
  EXPECT_EQ(gs->clearPop->currentFrame(), 2);
  // Unlike the value 1, which is cleared on disk at entry, 2 stays in the save until the ending is
  // over.
  EXPECT_EQ(h.main().state().save().getInt("clearPopDisp"), 2);
  ASSERT_TRUE(h.tap("clearPop.ok_btn"));
  ASSERT_NE(gs->ed, nullptr);
  h.tick(30);
  EXPECT_EQ(gs->startCnt, 0);  // the ending holds the screen
  // Called directly so that the test need not play the ending through.
  gs->ed->_end();
  EXPECT_EQ(gs->ed, nullptr);
  EXPECT_EQ(h.main().state().save().getInt("clearPopDisp"), 0);
  h.tick(5);
  EXPECT_EQ(gs->startCnt, 5);
}

TEST(GameSceneControls, SpeedSwitchLastsTheVisitAndTheTestControlCyclesTheBackdrop) {
  CastleFixture c({{"soubi_sokudo", 1}, {"shiroRank", 10}});
  EXPECT_EQ(c.gs->speedFlg, 1);
  EXPECT_EQ(c.gs->find("header.speed_btn")->asClip()->currentFrame(), 2);
  ASSERT_TRUE(c.h.tap("header.speed_btn"));
  EXPECT_EQ(c.gs->speedFlg, 0);
  EXPECT_EQ(c.gs->find("header.speed_btn")->asClip()->currentFrame(), 1);
  // The switch changes the scene's flag and leaves the save alone, which is why the new visit at
  // the end starts at speed 1 again.
  EXPECT_EQ(c.m().state().save().getInt("soubi_sokudo"), 1);

  c.gs->test_btn->visible = true;  // shown to developers only
  ASSERT_TRUE(c.h.tap("test_btn"));
  // Rank 10 is the last backdrop, so stepping on wraps to frame 1, while the header keeps the real
  // rank.
  EXPECT_EQ(c.gs->siro_haikei->currentFrame(), 1);
  EXPECT_EQ(c.text("header.rank_txt"), "10");
  // The new look's buttons answer.
  ASSERT_TRUE(c.h.tap("siro_haikei.look1.shop_btn"));
  EXPECT_TRUE(c.gs->shopPop->isOpen());

  c.m().toGame(false);
  c.h.settle();
  EXPECT_EQ(c.m().gameScene()->speedFlg, 1);
}

TEST(GameSceneVillager, NumberNeverComesFromTheParty) {
  std::vector<nlohmann::json> heroes;
  for (int n : {3, 7, 11, 5}) {
    heroes.push_back({{"murabitoNo", n}, {"soubiNo", 1}, {"soubiRank", 0}, {"murabitoLv", 1}});
  }
  CastleFixture c({{"yushaNum", 3}}, heroes);
  std::set<int> seen;
  // With 19 numbers left to draw from, 2000 draws make it practically certain that each turns up,
  // so the exact size can be checked. The 19 seen and the 3 held by the party make 22.
  for (int i = 0; i < 2000; ++i) seen.insert(c.gs->getMurabitoNo());
  for (int n : {3, 7, 11}) EXPECT_FALSE(seen.count(n)) << n;
  EXPECT_TRUE(seen.count(5));  // hero store 4 is not in a party of three
  EXPECT_EQ(seen.size(), 19u);
  EXPECT_EQ(*seen.begin(), 1);
  EXPECT_EQ(*seen.rbegin(), Limits::murabitoMax);
}

TEST(GameSceneVillager, LevelRangeByCastleRank) {
  // The last two rows lie outside ranks 1 to 10 and fall back to the range 1 to 1.
  const std::vector<std::array<int, 3>> table = {
      {1, 1, 5},   {2, 4, 10},  {3, 8, 16},  {4, 13, 23},  {5, 20, 32}, {6, 29, 43},
      {7, 40, 56}, {8, 53, 71}, {9, 68, 88}, {10, 85, 99}, {0, 1, 1},   {11, 1, 1}};
  for (const auto& [rank, from, to] : table) {
    const auto r = GameScene::getMurabitoLvFT(rank);
    EXPECT_EQ(r.from, from) << rank;
    EXPECT_EQ(r.to, to) << rank;
  }
  for (int rank : {1, 10}) {
    CastleFixture c({{"shiroRank", rank}});
    const auto r = GameScene::getMurabitoLvFT(rank);
    std::set<int> lv;
    // Each _set rolls a new level. Rank 10 has the wider range, 85 to 99 or 15 levels, and 600
    // rolls are plenty to hit both ends, which the exact comparison needs.
    for (int i = 0; i < 600; ++i) {
      c.mura()._set(1);
      lv.insert(c.mura().murabitoLv);
    }
    EXPECT_EQ(*lv.begin(), r.from);
    EXPECT_EQ(*lv.rbegin(), r.to);
    EXPECT_EQ(static_cast<platform::TextField*>(c.mura().name_mc->child("name2"))->text(),
              std::to_string(c.mura().murabitoLv));
  }
}

TEST(GameSceneVillager, WalksStepsAndPutsOnAtBothSpeeds) {
  struct Case {
    int speedFlg, perTick, stepTicks, putOnTicks;
  };
  // The fast setting triples the walk and cuts the other times to a third in whole ticks: 10
  // becomes 3, and 15 becomes 5.
  for (const Case k : {Case{0, 3, 10, 15}, Case{1, 9, 3, 5}}) {
    SCOPED_TRACE(k.speedFlg);
    CastleFixture c;
    c.gs->speedFlg = k.speedFlg;
    c.passBanner();
    auto& v = c.mura();
    ASSERT_TRUE(v.bitmap[3]->visible);
    ASSERT_FALSE(v.bitmap[4]->visible);
    const double y = v.y;
    // Stops one tick short of the step change. At normal speed that is 9 ticks and 27 units up
    // with the first picture still showing; the tenth tick swaps bitmap 3 for bitmap 4.
    c.h.tick(k.stepTicks - 1);
    EXPECT_EQ(v.y, y - k.perTick * (k.stepTicks - 1));
    EXPECT_EQ(v.paraDotti, 0);
    c.h.tick();
    EXPECT_EQ(v.paraDotti, 1);
    EXPECT_TRUE(v.bitmap[4]->visible);
    EXPECT_FALSE(v.bitmap[3]->visible);

    ASSERT_TRUE(c.h.tickUntil([&] { return c.gs->stat == 1; }, 1000));
    c.h.tick(10);
    // Hands over equipment 1 without going through the popup. The two message taps then carry the
    // talk on to the putting on, whose length is counted from the second tap.
    c.gs->soubiOK(1);
    c.h.tick(10);
    ASSERT_TRUE(c.h.tap("msg_mc"));
    c.h.tick(10);
    ASSERT_TRUE(c.h.tap("msg_mc"));
    c.h.tick(k.putOnTicks - 1);
    EXPECT_EQ(v.stat, 3);
    EXPECT_TRUE(v.bitmap[5]->visible);
    c.h.tick();
    EXPECT_EQ(v.stat, 4);
    // The equipment's two steps are drawn over the standing figure.
    const auto& soubi = c.m().pictures().getSoubiBitMapData(1);
    EXPECT_EQ(v.bitmap[1]->image(), soubi[1]);
    EXPECT_EQ(v.bitmap[2]->image(), soubi[2]);
    EXPECT_LT(v._in->indexOf(v.bitmap[5]), v._in->indexOf(v.bitmap[1]));
    EXPECT_EQ(v.muki, 0);
  }
}

// On a screen taller than the stage the header goes up to the top edge and
// the footer down to where the footer advert's band begins (100 above the
// bottom; the band's offset is half the extra height, truncated), also where
// the extra height is odd.
TEST(GameSceneLayout, BarsMoveOutToTheEdgesOfATallScreen) {
  for (const char* device : {"desktop", "android-tall", "ios-tall", "tablet"}) {
    SCOPED_TRACE(device);
    CastleFixture fx({}, {}, device);
    const int extra = fx.m().displaynHeight() - fx.m().stageHeight;
    // The odd unit goes to the header. With 177 extra, the header moves up 89 while the footer
    // side gets 88, so the footer's y is 960 - 100 + 88 - 120 = 828.
    EXPECT_EQ(fx.gs->header->y, -((extra + 1) / 2));
    EXPECT_EQ(fx.gs->fotter->y + 120, 960 - 100 + extra / 2);
  }
}
