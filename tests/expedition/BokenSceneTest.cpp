#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/Main.h"
#include "app/SaveData.h"
#include "castle/CastleFixture.h"
#include "castle/GameScene.h"
#include "expedition/BokenScene.h"
#include "expedition/KekkaPop.h"
#include "expedition/ListAllD.h"
#include "harness/Harness.h"
#include "platform/display/TextField.h"
#include "platform/store/FileMedium.h"
#include "platform/store/Store.h"

namespace {

nlohmann::json hero(int murabitoNo, int lv, int soubiNo, int rank) {
  return {
      {"murabitoNo", murabitoNo}, {"murabitoLv", lv}, {"soubiNo", soubiNo}, {"soubiRank", rank}};
}

// The expedition screen entered for `level` with a party of four, on a
// played save with `save` on top.
struct BokenFixture {
  Harness h;
  BokenScene* bs = nullptr;
  GameRandom before;
  std::filesystem::path seeded;

  explicit BokenFixture(int level, CastleFixture::Keys save = {},
                        const std::string& device = "desktop",
                        std::vector<nlohmann::json> party = {})
      : h(device) {
    nlohmann::json extra = {{"yushaNum", 4}, {"now_stage", level}};
    for (const auto& [k, v] : save) extra[k] = v;
    h.seedStore("zemo", CastleFixture::playedSave(extra));
    if (party.empty()) {
      party = {hero(4, 5, 1, 0), hero(7, 5, 1, 0), hero(9, 5, 2, 0), hero(12, 5, 2, 0)};
    }
    for (int n = 1; n <= 4; ++n) h.seedStore(SaveData::yushaStoreName(n), party[n - 1]);
    // What the stores hold before the game touches them, for a run of the rules alone.
    seeded = h.dataDir().string() + "-seeded";
    std::filesystem::remove_all(seeded);
    std::filesystem::copy(h.dataDir(), seeded);
    h.start();
    h.settle();
    before = h.main().random;
    h.main().selectStage = level;
    h.main().toBoken(false);
    h.settle();
    bs = h.main().bokenScene;
  }
  ~BokenFixture() { std::filesystem::remove_all(seeded); }

  bool runToResult(int limit = 20000) {
    return h.tickUntil([this] { return bs->kekkaPop->visible; }, limit);
  }
  std::string kekkaText(const std::string& path) {
    return dynamic_cast<platform::TextField*>(bs->kekkaPop->find(path))->text();
  }
  bool kekkaShown(const std::string& path) { return bs->kekkaPop->find(path)->visible; }
  int plays(const std::string& sound) { return static_cast<int>(h.sound().playsOf(sound).size()); }
};

}  // namespace

// The screen shows what the rules decide and nothing else: for the same
// stores, seed and ticks its events are the rules' events, line for line.
TEST(BokenSceneRun, EventLogEqualsTheRulesRunAlone) {
  BokenFixture f(1);
  ASSERT_NE(f.bs, nullptr);
  ASSERT_TRUE(f.runToResult());
  const long long ticks = f.bs->model().ticks();

  auto medium = std::make_shared<platform::FileMedium>(f.seeded);
  platform::Store so("zemo", medium), stage("zemostage", medium);
  std::vector<std::unique_ptr<platform::Store>> heroes;
  std::array<platform::Store*, 5> hp{};
  for (int n = 1; n <= 4; ++n) {
    heroes.push_back(std::make_unique<platform::Store>(SaveData::yushaStoreName(n), medium));
    hp[n] = heroes.back().get();
  }
  ExpeditionSave save(so, hp, stage);
  GameRandom random = f.before;
  Expedition rules(f.h.main(), random, &save);
  std::vector<std::string> log;
  for (const auto& e : rules.build(save.read(), 1)) log.push_back(BokenScene::logLine(e));
  while (rules.ticks() < ticks) {
    for (const auto& e : rules.tick()) log.push_back(BokenScene::logLine(e));
  }
  EXPECT_EQ(rules.phase(), Expedition::ended);
  ASSERT_EQ(f.bs->eventLog().size(), log.size());
  for (std::size_t i = 0; i < log.size(); ++i)
    ASSERT_EQ(f.bs->eventLog()[i], log[i]) << "line " << i;
}

TEST(KekkaPopMessages, FloorReachedInFullWidthOrTheClear) {
  struct Case {
    int ending, floor;
    const char* msg;
  };
  for (const Case& c : {Case{Expedition::stopped, 0, "地下０Ｆ でぜんめつしました"},
                        Case{Expedition::lost, 10, "地下１０Ｆ でぜんめつしました"},
                        Case{Expedition::abandoned, 3, "地下３Ｆ でぜんめつしました"},
                        Case{Expedition::cleared, 10, "ダンジョンクリア"}}) {
    Expedition::Result r;
    r.ending = c.ending;
    r.toutatuZemoNo = c.floor;
    EXPECT_EQ(KekkaPop::stageMsg(r), c.msg);
  }
}

// Stopped on the castle grounds straight after the start banner: nothing won,
// every row still revealed in turn, the close button after 7 × 17 ticks, and
// a second opening starts the reveal again.
TEST(KekkaPopReveal, ZeroTakingsRevealedRowByRowThenTheCloseButton) {
  BokenFixture f(1);
  f.h.tick(Expedition::startBannerTicks + 1);
  ASSERT_TRUE(f.h.tap("fotter.stop_btn"));
  ASSERT_TRUE(f.h.tap("stop_pop.ok_btn"));
  ASSERT_TRUE(f.bs->kekkaPop->visible);
  EXPECT_EQ(f.kekkaText("stage_msg"), "地下０Ｆ でぜんめつしました");
  EXPECT_EQ(f.kekkaText("stage_name1"), "LV1.");
  EXPECT_EQ(f.kekkaText("money_mc.num_name"), "0 G");
  EXPECT_EQ(f.kekkaText("item1.num_name"), "0");
  EXPECT_EQ(f.kekkaText("ishi3.num_name"), "0 コ");
  EXPECT_EQ(f.h.store("zemo").getInt("bokenStat"), 0);

  const char* rows[] = {"item1", "item2", "ishi1", "ishi2", "ishi3", "money_mc", "close_btn"};
  for (const char* r : rows) EXPECT_FALSE(f.kekkaShown(r)) << r;
  // A tap where the close button will be does nothing yet.
  f.bs->kekkaPop->find("close_btn")->visible = true;
  const auto closeAt = f.bs->kekkaPop->find("close_btn")->stageBounds();
  f.bs->kekkaPop->find("close_btn")->visible = false;
  f.h.tapAt(closeAt.x + closeAt.width / 2, closeAt.y + closeAt.height / 2);
  EXPECT_FALSE(f.h.main().switching());

  const int items = f.plays("KekkaItemSound");
  for (int k = 0; k < 7; ++k) {
    f.h.tick(KekkaPop::kekkaCntMax);
    EXPECT_FALSE(f.kekkaShown(rows[k])) << rows[k];
    f.h.tick(1);
    EXPECT_TRUE(f.kekkaShown(rows[k])) << rows[k];
  }
  EXPECT_EQ(f.plays("KekkaItemSound"), items + 6);
  EXPECT_EQ(f.plays("KekkaOKSound"), 1);

  f.bs->kekkaPop->_open(f.bs->model().result());
  EXPECT_EQ(f.bs->kekkaPop->kekkaDiv, 0);
  EXPECT_FALSE(f.kekkaShown("close_btn"));
  f.h.tick(7 * (KekkaPop::kekkaCntMax + 1));
  EXPECT_TRUE(f.kekkaShown("close_btn"));
  ASSERT_TRUE(f.h.tap("kekkaPop.close_btn"));
  EXPECT_TRUE(f.h.main().switching());
  EXPECT_EQ(f.h.main().targetClass, Scene::kGame);
}

TEST(BokenSceneLayout, TallScreenMovesTheBarsAndTheColumnFollows) {
  for (const char* device : {"desktop", "ios-tall"}) {
    SCOPED_TRACE(device);
    BokenFixture f(1, {}, device);
    const int extra = f.h.main().displaynHeight - f.h.main().stageHeight;
    const int shift = (extra + 1) / 2;
    EXPECT_EQ(f.bs->header->y, -shift);
    EXPECT_EQ(f.bs->fotter->y, 830 + shift);
    EXPECT_EQ(f.bs->list_all_d->myHeight, 520 + extra);
    ASSERT_TRUE(f.bs->list_all_d->mask.has_value());
    EXPECT_EQ(f.bs->list_all_d->mask->height, 520 + extra);
  }
}

// A strong party clears the newest level: the treasure popup waits for its
// OK, the clear banner runs, the result says so, and the castle then shows the
// level-open popup with the next level open on the map.
TEST(BokenSceneClear, TreasureThenResultThenTheCastleOpensTheNextLevel) {
  std::vector<nlohmann::json> strong;
  for (int look : {4, 7, 9, 12}) strong.push_back(hero(look, 60, 30, 10));
  BokenFixture f(1, {}, "desktop", strong);
  ASSERT_TRUE(f.h.tickUntil([&] { return f.bs->takara_pop2->visible; }, 20000));
  EXPECT_EQ(f.bs->model().clearFlg(), 1);
  f.h.tick(30);
  EXPECT_TRUE(f.bs->takara_pop2->visible);  // waits for the player
  EXPECT_EQ(f.bs->model().clearFlg(), 1);
  ASSERT_TRUE(f.h.tap("takara_pop2.ok_btn"));
  EXPECT_FALSE(f.bs->takara_pop2->visible);
  f.h.tick(2);
  EXPECT_TRUE(f.bs->clear_mc->visible);
  ASSERT_TRUE(f.runToResult(200));
  EXPECT_EQ(f.kekkaText("stage_msg"), "ダンジョンクリア");
  f.h.tick(7 * (KekkaPop::kekkaCntMax + 1));
  ASSERT_TRUE(f.h.tap("kekkaPop.close_btn"));
  f.h.settle();
  auto* gs = f.h.main().gameScene;
  ASSERT_NE(gs, nullptr);
  EXPECT_EQ(f.h.store("zemo").getInt("now_stage"), 2);
  EXPECT_TRUE(gs->clearPop->visible);
  EXPECT_EQ(gs->clearPop->currentFrame(), 1);
  EXPECT_TRUE(gs->bokenPop->find("map.r2")->visible);
  EXPECT_TRUE(gs->bokenPop->find("map.h1")->visible);
  EXPECT_TRUE(gs->bokenPop->find("map.t2")->visible);
}

// Each control acts once where the expedition takes it and not at all
// elsewhere: while running, with the stop prompt up, and after the ending.
TEST(BokenSceneButtons, EachActsOnceWhileRunningAndNeverInAPromptOrAfterTheEnd) {
  BokenFixture f(1, {{"item1", 3}, {"item2", 3}});
  // Past the start banner, with the first hero on its way.
  ASSERT_TRUE(f.h.tickUntil([&] { return !f.bs->model().walkingOrder().empty(); }, 400));
  struct Snapshot {
    int usable2, speed;
    bool stopShown;
  };
  auto snap = [&] {
    return Snapshot{f.bs->model().usable(2), f.bs->model().speedFlg(), f.bs->stop_pop->visible};
  };

  // Running: two taps within one tick use one item; speed toggles once per tap.
  Snapshot s = snap();
  f.bs->_item_btn(2);
  f.bs->_item_btn(2);
  EXPECT_EQ(f.bs->model().usable(2), s.usable2 - 1);
  EXPECT_EQ(f.h.store("zemo").getInt("item2"), 2);
  f.h.tick(2);
  ASSERT_TRUE(f.h.tap("speed_btn"));
  EXPECT_EQ(f.bs->model().speedFlg(), 1 - s.speed);
  EXPECT_EQ(f.bs->speed_btn->currentFrame(), 2 - s.speed);

  // The stop prompt holds everything but its own buttons.
  ASSERT_TRUE(f.h.tap("fotter.stop_btn"));
  ASSERT_TRUE(f.bs->stop_pop->visible);
  s = snap();
  f.bs->_item_btn(1);
  f.bs->_item_btn(2);
  f.bs->_speed_btn();
  f.bs->_stop_btn();
  const long long held = f.bs->model().ticks();
  f.h.tick(5);
  EXPECT_EQ(f.bs->model().usable(2), s.usable2);
  EXPECT_EQ(f.bs->model().speedFlg(), s.speed);
  EXPECT_TRUE(f.bs->stop_pop->visible);
  ASSERT_TRUE(f.h.tap("stop_pop.ng_btn"));
  EXPECT_FALSE(f.bs->stop_pop->visible);
  EXPECT_GT(f.bs->model().ticks(), held);

  // After the ending nothing acts, and the ending is not run twice.
  ASSERT_TRUE(f.h.tap("fotter.stop_btn"));
  ASSERT_TRUE(f.h.tap("stop_pop.ok_btn"));
  ASSERT_TRUE(f.bs->kekkaPop->visible);
  const int day = static_cast<int>(f.h.store("zemo").getInt("day"));
  f.bs->_stop_btn();
  f.bs->_stop_ok();
  f.bs->_item_btn(2);
  f.bs->_speed_btn();
  f.bs->_takara_ok();
  f.h.tick(3);
  EXPECT_FALSE(f.bs->stop_pop->visible);
  EXPECT_EQ(f.h.store("zemo").getInt("day"), day);
  EXPECT_EQ(f.h.store("zemo").getInt("item2"), 2);
}
