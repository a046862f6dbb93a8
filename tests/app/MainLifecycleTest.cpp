/*
 * Checks how the game starts, builds its outside links, and behaves when it is sent to the
 * background, brought back or closed. Each test drives a Harness that seeds the stores before the
 * start, then moves the clock and sends the stage events by hand. What must survive is read
 * through a second Store opened on the same folder, so that a value held only in memory cannot
 * pass.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/TitleScene.h"
#include "castle/GameScene.h"
#include "expedition/BokenScene.h"
#include "harness/Harness.h"
#include "platform/net/BrowserOpener.h"

namespace fs = std::filesystem;

namespace {

// The game started and settled on its title.
struct Running {
  Harness h;
  explicit Running(const nlohmann::json& save = nullptr,
                   platform::BrowserOpener::Launcher browser = {}) {
    // The launcher and the stores have to be in place before start(), which reads the save. A null
    // save leaves the main store unseeded, as on a first launch.
    h.browserLauncher = std::move(browser);
    if (!save.is_null()) h.seedStore("zemo", save);
    // The hero that the played save's yushaNum of 1 counts.
    h.seedStore("zemoyusha1",
                {{"murabitoNo", 3}, {"soubiNo", 1}, {"soubiRank", 0}, {"murabitoLv", 1}});
    h.start();
    h.settle();
  }
  Main& m() { return h.main(); }
  // Time passes on the wall clock alone, between the two stage events; settling afterwards lets a
  // scene switch caused by the return finish.
  void away(std::int64_t seconds) {
    h.stage().onDeactivate();
    h.clock().skipWall(seconds);
    h.stage().onActivate();
    h.settle();
  }
};

// A save past its first run. bokenStat decides where a long absence leads: 0 to the castle, 1 to
// the expedition.
nlohmann::json playedSave(int bokenStat) {
  return {{"ini", 1},      {"op", 1},
          {"firstFlg", 1}, {"bokenStat", bokenStat},
          {"yushaNum", 1}, {"selectStageNo", 2},
          {"pushFlg", 1},  {"shiroRank", 1},
          {"day", 5}};
}

}  // namespace

TEST(MainStartUp, FirstRunWritesTheDefaultsOnceAndASecondStartWritesNothing) {
  Harness first;
  first.start();
  first.settle();
  auto& so = first.store("zemo");
  EXPECT_EQ(so.getInt("ini"), 1);
  EXPECT_EQ(so.getInt("day"), 5);
  EXPECT_EQ(so.getInt("pushFlg"), 1);  // first title of the first launch
  for (int n = 1; n <= 4; ++n) {
    EXPECT_TRUE(fs::exists(first.dataDir() / ("zemoyusha" + std::to_string(n) + ".json")));
  }
  EXPECT_TRUE(fs::exists(first.dataDir() / "zemostage.json"));

  // A second start on a played save keeps every value as it was.
  nlohmann::json save = so.data();
  // Changed by hand, so that a start which wrote the defaults again would be caught.
  save["point"] = 4321;
  save["soubi_kaihou7"] = 1;
  Harness second;
  second.seedStore("zemo", save);
  second.start();
  second.settle();
  EXPECT_EQ(second.store("zemo").getInt("point"), 4321);
  EXPECT_EQ(second.store("zemo").getInt("soubi_kaihou7"), 1);
  // Comparing the whole store also catches a key that the second start adds.
  EXPECT_EQ(second.store("zemo").data(), save);
  EXPECT_FALSE(fs::exists(second.dataDir() / "zemostage.json"));  // opened only, not flushed
}

TEST(MainStartUp, CorruptSaveIsKeptAsideAndTheGameReachesItsTitle) {
  Harness h;
  h.seedStoreText("zemo", "{\"ini\": 1, \"point\": 99");  // cut off mid-write
  Main& m = h.start();
  h.settle();
  EXPECT_NE(m.titleScene(), nullptr);
  bool aside = false;
  for (const auto& e : fs::directory_iterator(h.dataDir())) {
    // rfind with position 0 tests for a prefix; what follows it in the name is left open.
    if (e.path().filename().string().rfind("zemo.json.broken-", 0) == 0) {
      std::ifstream in(e.path());
      std::string text((std::istreambuf_iterator<char>(in)), {});
      // The damaged text must be kept byte for byte, not repaired or cut.
      EXPECT_EQ(text, "{\"ini\": 1, \"point\": 99");
      aside = true;
    }
  }
  EXPECT_TRUE(aside);
  EXPECT_EQ(h.store("zemo").getInt("ini"), 1);  // started as a first run
}

TEST(MainStartUp, UnwritableDataFolderStillPlaysTheTitleAndItsOpening) {
  Harness h;
  // A folder below a plain file can never be made, even by root.
  std::ofstream(h.dataDir() / "blocker") << "x";
  Main& m = h.startIn(h.dataDir() / "blocker" / "zemo");
  h.settle();
  ASSERT_NE(m.titleScene(), nullptr);
  EXPECT_EQ(m.state().save().getInt("ini"), 1);  // the defaults live on in memory
  h.tapAt(320, 600);                             // the opening starts, as on any first run
  // The scene is asked for again on each tick and checked for null, since it may change while the
  // opening gets under way.
  EXPECT_TRUE(h.tickUntil([&] { return m.titleScene() && m.titleScene()->op; }, 10));
}

TEST(MainStartUp, VisibleHeightFollowsTheScreen) {
  struct Case {
    const char* device;
    int height;
  };
  for (const Case c : {Case{"desktop", 960}, Case{"android-tall", 1137}, Case{"ios-tall", 1385},
                       Case{"tablet", 960}}) {
    // The device is fixed when the harness is made, so each case needs its own.
    Harness h(c.device);
    EXPECT_EQ(h.start().displaynHeight(), c.height) << c.device;
  }
}

TEST(MainLinks, IconAddressTakesTheColourOfTheCastleRank) {
  // Ranks 1 and 4 are the two ends of a band sharing one colour; from 5 to 10 each rank has its
  // own.
  const std::pair<int, const char*> cases[] = {{1, "BE7D00"}, {4, "BE7D00"}, {5, "808080"},
                                               {6, "A89D84"}, {7, "4F6B7B"}, {8, "777739"},
                                               {9, "A87A51"}, {10, "956134"}};
  Running r;
  for (const auto& [rank, colour] : cases) {
    // Set on the running game, so the address must follow the rank at the time of the call, not
    // the one at start-up.
    r.m().state().save().set("shiroRank", rank);
    EXPECT_EQ(r.m().ads().getIconURL(),
              "http://promo.zemo.invalid/ad/zemo/zemo_icon.php?app_id=79&icon_no=1&width=80"
              "&bgcolor=" +
                  std::string(colour) + "&v_no=1.0.0")
        << rank;
  }
}

TEST(MainLinks, ShareFallbackEscapesItsTextAndReviewOpensItsPage) {
  std::vector<std::string> opened;
  // The launcher only records the address, so no browser opens; it holds a reference to `opened`,
  // which is therefore declared first and outlives the game.
  Running r(nullptr, [&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  // The text mixes multi-byte characters with those that have a meaning in a query. Each UTF-8
  // byte is escaped by itself, so the first character becomes %E7%8E%8B; the space becomes %20 and
  // the line break %0A.
  r.m()._tw("王様 & 勇者=?#\n");
  r.m()._review();
  // Stops the test here if a call opened nothing, as the indexing below would run past the end.
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0],
            "http://promo.zemo.invalid/api_v1/tw_ver2.php?app_id=79&tw_ins=0&in_msg="
            "%E7%8E%8B%E6%A7%98%20%26%20%E5%8B%87%E8%80%85%3D%3F%23%0A");
  EXPECT_EQ(opened[1], "http://promo.zemo.invalid/api_v1/review.php?app_id=79");
}

TEST(MainLifecycle, BackgroundStopsTicksMutesStampsAndFlushes) {
  Running r;
  r.m().setMainSound(3);
  r.h.stage().onDeactivate();
  EXPECT_EQ(r.m().lifecycle().chudanFlg(), 1);
  EXPECT_EQ(r.h.stage().frameRate(), 0);
  EXPECT_EQ(r.m().sound().musicVolume, 0);
  EXPECT_EQ(r.m().sound().clickVolume, 0);
  // A fresh store reads the file, which shows that the stamp was flushed and not just set.
  platform::Store onDisk("zemo", r.h.dataDir());
  EXPECT_EQ(onDisk.getInt("lastAppData"), r.h.clock().epochSeconds());
  const auto ticks = r.h.stage().tickCount();
  // Ticks asked for in the background must not be counted.
  r.h.tick(10);
  EXPECT_EQ(r.h.stage().tickCount(), ticks);
}

TEST(MainLifecycle, FifteenMinuteReturnRule) {
  struct Case {
    int bokenStat;
    std::int64_t away;
    int expectKind;  // 0: the title stays
  };
  // 900 seconds is the fifteen minutes, and it already counts; 899 falls just short. Both sides
  // are tried for each bokenStat.
  const Case cases[] = {
      {0, 899, 0},
      {0, 900, Scene::kGame},
      {1, 899, 0},
      {1, 900, Scene::kBoken},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.bokenStat) + " away " + std::to_string(c.away));
    Running r(playedSave(c.bokenStat));
    // Raised beforehand because a switch clears it: it has to be 0 after a switch and still 1 when
    // the title stays.
    r.m().ads().infoDialogFlg = 1;
    r.away(c.away);
    ASSERT_NE(r.m().switcher().targetScene(), nullptr);
    EXPECT_EQ(r.m().switcher().targetScene()->kind(),
              c.expectKind ? c.expectKind : int(Scene::kTitle));
    EXPECT_EQ(r.m().ads().infoDialogFlg, c.expectKind ? 0 : 1);
    EXPECT_EQ(r.h.stage().frameRate(), 24);
    // The castle comes in with its day-start banner and its music after it.
    r.h.tick(100);
    // The music follows the scene: 12 on the expedition, 1 in the castle, 3 on the title.
    EXPECT_EQ(r.m().sound().mainSoundFlg, c.expectKind == Scene::kBoken ? 12
                                          : c.expectKind                ? 1
                                                                        : 3);
  }
}

TEST(MainLifecycle, ReturnWithoutAnyEarlierBackgroundStampNeverSwitches) {
  Running r(playedSave(0));
  // Going away stamps lastAppData; clear it to stand for a save that never had one.
  r.h.stage().onDeactivate();
  // This has to come after onDeactivate, which would otherwise write the stamp again.
  r.m().state().save().set("lastAppData", 0);
  // Far beyond the 900 seconds, so only the zero stamp can be what holds the switch back.
  r.h.clock().skipWall(100000);
  r.h.stage().onActivate();
  r.h.settle();
  EXPECT_EQ(r.m().switcher().targetScene()->kind(), Scene::kTitle);
  // The activation at launch (never in the background) does nothing at all.
  r.h.stage().onActivate();
  EXPECT_EQ(r.m().lifecycle().chudanFlg(), 0);
}

TEST(MainLifecycle, ReturnPaysAPendingReviewReward) {
  // A review of 1 means the reward is owed and 2 that it is paid. Each payment adds 100 to ishi1:
  // 5 becomes 105 at the start and 205 after the return.
  nlohmann::json save = playedSave(0);
  save["review"] = 1;
  save["ishi1"] = 5;
  Running r(save);  // paid at start-up already
  EXPECT_EQ(r.m().state().save().getInt("review"), 2);
  EXPECT_EQ(r.m().state().save().getInt("ishi1"), 105);
  // Owed again by hand; ten seconds away is too short for a scene switch, so the return alone pays
  // it.
  r.m().state().save().set("review", 1);
  r.away(10);
  EXPECT_EQ(r.m().state().save().getInt("ishi1"), 205);
  // On disk at once, before any tick ends.
  platform::Store onDisk("zemo", r.h.dataDir());
  EXPECT_EQ(onDisk.getInt("review"), 2);
  r.away(10);
  EXPECT_EQ(r.m().state().save().getInt("ishi1"), 205);  // once only
}

TEST(MainLifecycle, ExitStampsAndFlushesThenExitsWithZero) {
  Running r(playedSave(0));
  // Starts at -1 so that a 0 below proves the exit function was called.
  int code = -1;
  // Stands in for the real exit, which would end the test program.
  r.m().lifecycle().setExitApp([&](int c) { code = c; });
  r.m().state().save().set("point", 77);  // a write waiting for the next flush
  // Moves the clock on from the start, so a stamp left from then would not match.
  r.h.clock().skipWall(42);
  r.h.stage().onExiting();
  EXPECT_EQ(code, 0);
  platform::Store onDisk("zemo", r.h.dataDir());
  EXPECT_EQ(onDisk.getInt("point"), 77);
  EXPECT_EQ(onDisk.getInt("lastAppData"), r.h.clock().epochSeconds());
}
