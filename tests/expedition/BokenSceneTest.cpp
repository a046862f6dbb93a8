#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/Main.h"
#include "castle/CastleFixture.h"
#include "castle/GameScene.h"
#include "expedition/BokenScene.h"
#include "expedition/DispYusha.h"
#include "expedition/FloorCamera.h"
#include "expedition/KekkaPop.h"
#include "expedition/ListAllD.h"
#include "expedition/ListAllY.h"
#include "expedition/model/ExpeditionLog.h"
#include "harness/Harness.h"
#include "platform/display/TextField.h"
#include "platform/display/Translator.h"
#include "platform/store/FileMedium.h"
#include "platform/store/Store.h"
#include "state/SaveData.h"
#include "state/SaveKeys.h"
#include "ui/DHidari.h"
#include "ui/DMigi.h"
#include "ui/Gani.h"
#include "ui/Ishiani.h"
#include "ui/ItemAni.h"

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
                        std::vector<nlohmann::json> party = {},
                        const nlohmann::json& stage = nullptr)
      : h(device) {
    nlohmann::json extra = {{"yushaNum", 4}, {"now_stage", level}};
    for (const auto& [k, v] : save) extra[k] = v;
    h.seedStore("zemo", CastleFixture::playedSave(extra));
    if (party.empty()) {
      party = {hero(4, 5, 1, 0), hero(7, 5, 1, 0), hero(9, 5, 2, 0), hero(12, 5, 2, 0)};
    }
    for (int n = 1; n <= 4; ++n) h.seedStore(SaveData::yushaStoreName(n), party[n - 1]);
    if (!stage.is_null()) h.seedStore(SaveData::stageStoreName, stage);
    // What the stores hold before the game touches them, for a run of the rules alone.
    seeded = h.dataDir().string() + "-seeded";
    std::filesystem::remove_all(seeded);
    std::filesystem::copy(h.dataDir(), seeded);
    h.start();
    h.settle();
    before = h.main().expeditionRandom();
    h.main().toBoken(level, false);
    h.settle();
    bs = h.main().bokenScene();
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

// An expedition under way on level 1, resumed from the stores: hero 1 at the
// start of floor 1 (walked right to left) with a quarter of its HP, floor 1's
// monsters beaten and its places holding a healing item, five gold stones and
// a strengthening item in walking order, monster 1 of floor 2 struck once.
BokenFixture resumedOnFloor1() {
  nlohmann::json first = hero(4, 5, 1, 0);
  first.update(
      {{"stat", 1}, {"zemoNo", 1}, {"x", 255}, {"totalX", 600}, {"hp_max", 40}, {"hp_now", 10}});
  nlohmann::json stage = {{"2-1hp_now", 1}};
  const int kinds[] = {0, 1, 10, 2};
  for (int i = 1; i <= 3; ++i) {
    stage[StageKeys::itemNo(1, i)] = kinds[i];
    stage[StageKeys::itemStat(1, i)] = 1;
    stage[StageKeys::monsStat(1, i)] = 1;
  }
  return BokenFixture(1, {{"bokenStat", 1}, {"selectStageNo", 1}}, "desktop",
                      {first, hero(7, 5, 1, 0), hero(9, 5, 2, 0), hero(12, 5, 2, 0)}, stage);
}

// The pop-up of type T last shown in `parent`, or null.
template <typename T>
T* lastShown(const platform::Container& parent) {
  for (int i = parent.numChildren(); i-- > 0;) {
    auto* c = dynamic_cast<T*>(parent.childAt(i));
    if (c && c->visible) return c;
  }
  return nullptr;
}

}  // namespace

// The screen shows what the rules decide and nothing else: for the same
// stores, seed and ticks its events are the rules' events, line for line. The
// party of starting pieces loses on level 2, so the run holds fights, falls
// and the loss.
TEST(BokenSceneRun, EventLogEqualsTheRulesRunAlone) {
  BokenFixture f(2);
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
  Expedition rules(f.h.main().tables(), random, Expedition::withStores);
  std::vector<std::string> log;
  for (const auto& e : rules.build(save.read(), 2)) log.push_back(ExpeditionLog::line(0, e));
  save.write(rules.writes());
  while (rules.ticks() < ticks) {
    for (const auto& e : rules.tick()) log.push_back(ExpeditionLog::line(rules.ticks(), e));
    save.write(rules.writes());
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
    // As the result's field shows it in Japanese.
    EXPECT_EQ(platform::Translator().resolve(KekkaPop::stageMsg(r)), c.msg);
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
  EXPECT_EQ(f.h.main().switcher().targetKind(), Scene::kGame);
}

// A hero's name tag never runs into the name plate of its floor, on any tick
// of a run down the floors (the heroes start each floor right beside it).
TEST(BokenSceneLayout, NameTagsKeepClearOfTheFloorPlate) {
  BokenFixture f(1);
  int checked = 0;
  for (int t = 0; t < 1500 && !f.bs->kekkaPop->visible; ++t) {
    f.h.tick(1);
    for (int floor = 1; floor <= 10; ++floor) {
      auto* row = f.bs->list_all_d->listMenuArray[floor];
      const auto plate = row->find("floor_plate")->stageBounds();
      for (int i = 0; i < row->numChildren(); ++i) {
        const auto* hero = dynamic_cast<const DispYusha*>(row->childAt(i));
        if (!hero || !hero->visible) continue;
        const auto* n1 = dynamic_cast<const platform::TextField*>(hero->find("name_mc.name1"));
        const auto* n2 = dynamic_cast<const platform::TextField*>(hero->find("name_mc.name2"));
        const platform::Point a = n1->localToStage({0, 0});
        const platform::Point b = n2->localToStage({n2->width, n2->fontSize});
        const platform::Rect tag{a.x, a.y, b.x - a.x, b.y - a.y};
        ASSERT_TRUE(tag.intersected(plate).empty())
            << "tick " << t << " floor " << floor << " hero at " << hero->x;
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 100);
}

// The numbers and pictures that pop up on a party row (gold for a beaten
// monster, a stone or an item picked up) rise inside the party panel on
// every tick, on the top rows as on the bottom ones.
TEST(BokenSceneLayout, PartyRowPopUpsStayInsideThePanel) {
  std::vector<nlohmann::json> strong;
  for (int look : {4, 7, 9, 12}) strong.push_back(hero(look, 30, 3, 10));
  BokenFixture f(1, {}, "desktop", strong);
  const double panelTop = f.bs->list_all_y->find("haikei")->stageBounds().y;
  std::array<int, 5> seen{};
  for (int t = 0; t < 3000 && !f.bs->kekkaPop->visible; ++t) {
    f.h.tick(1);
    for (int slot = 1; slot <= 4; ++slot) {
      const auto* row = f.bs->list_all_y->listMenuArray[slot];
      for (int i = 0; i < row->numChildren(); ++i) {
        const auto* c = row->childAt(i);
        const bool pop = dynamic_cast<const Gani*>(c) || dynamic_cast<const Ishiani*>(c) ||
                         dynamic_cast<const ItemAni*>(c);
        if (!pop || !c->visible) continue;
        ++seen[slot];
        ASSERT_GE(c->stageBounds().y, panelTop) << "tick " << t << " row " << slot;
      }
    }
  }
  EXPECT_GT(seen[1] + seen[2], 0) << "no pop-up on a top row";
}

// Both layouts of the result popup: with the advert panel (frame 1) the panel
// lies between the gold row and the close button; without it (frame 2) the
// close button follows the gold row. In both every row lies inside the frame,
// clear of its edges, and the frame ends above the footer advert's band.
TEST(KekkaPopLayout, WithAndWithoutTheAdvertPanel) {
  BokenFixture f(1);
  f.h.tick(Expedition::startBannerTicks + 1);
  ASSERT_TRUE(f.h.tap("fotter.stop_btn"));
  ASSERT_TRUE(f.h.tap("stop_pop.ok_btn"));
  auto& pop = *f.bs->kekkaPop;
  ASSERT_TRUE(pop.visible);
  const char* rows[] = {"stage_name1", "stage_msg", "item1",    "item2",    "ishi1",
                        "ishi2",       "ishi3",     "money_mc", "close_btn"};
  for (int look : {1, 2}) {
    SCOPED_TRACE(look);
    pop.gotoAndStop(look);
    for (const char* r : rows) pop.find(r)->visible = true;
    const auto frame = pop.find("frame")->stageBounds();
    EXPECT_LE(frame.y + frame.height, 860);
    for (const char* r : rows) {
      const auto b = pop.find(r)->stageBounds();
      EXPECT_GE(b.y, frame.y + 16) << r;
      EXPECT_LE(b.y + b.height, frame.y + frame.height - 16) << r;
    }
    const auto money = pop.find("money_mc")->stageBounds();
    const auto close = pop.find("close_btn")->stageBounds();
    const double moneyBottom = money.y + money.height;
    if (look == 1) {
      const auto ad = pop.find("ad")->stageBounds();
      EXPECT_GE(ad.y, moneyBottom);
      EXPECT_LE(ad.y + ad.height, close.y);
    } else {
      EXPECT_GE(close.y - moneyBottom, 8);
      EXPECT_LE(close.y - moneyBottom, 40);
    }
  }
}

TEST(BokenSceneLayout, TallScreenMovesTheBarsAndTheColumnFollows) {
  for (const char* device : {"desktop", "ios-tall"}) {
    SCOPED_TRACE(device);
    BokenFixture f(1, {}, device);
    const int extra = f.h.main().displaynHeight() - f.h.main().stageHeight;
    const int shift = (extra + 1) / 2;
    EXPECT_EQ(f.bs->header->y, -shift);
    // The footer (130 high) ends where the footer advert's band begins, 100
    // above the bottom of the visible screen (the band's offset is half the
    // extra height, truncated), also for an odd extra height.
    EXPECT_EQ(f.bs->fotter->y + 130, 960 - 100 + extra / 2);
    EXPECT_EQ(f.bs->list_all_d->myHeight, 420 + extra);
    ASSERT_TRUE(f.bs->list_all_d->mask.has_value());
    EXPECT_EQ(f.bs->list_all_d->mask->height, 420 + extra);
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
  // The prize money is written without a space or separators.
  EXPECT_EQ(dynamic_cast<platform::TextField*>(f.bs->takara_pop2->find("point_name"))->text(),
            std::to_string(f.bs->model().treasureMoney()) + "G");
  f.h.tick(30);
  EXPECT_TRUE(f.bs->takara_pop2->visible);  // waits for the player
  EXPECT_EQ(f.bs->model().clearFlg(), 1);
  // The speed button answers over the treasure popup, the clear banner and
  // the result.
  auto speedTaps = [&] {
    const int before = f.bs->model().speedFlg();
    EXPECT_TRUE(f.h.tap("speed_btn"));
    EXPECT_EQ(f.bs->model().speedFlg(), 1 - before);
  };
  speedTaps();
  ASSERT_TRUE(f.h.tap("takara_pop2.ok_btn"));
  EXPECT_FALSE(f.bs->takara_pop2->visible);
  f.h.tick(2);
  EXPECT_TRUE(f.bs->clear_mc->visible);
  speedTaps();
  ASSERT_TRUE(f.runToResult(200));
  speedTaps();
  EXPECT_EQ(f.kekkaText("stage_msg"), "ダンジョンクリア");
  f.h.tick(7 * (KekkaPop::kekkaCntMax + 1));
  ASSERT_TRUE(f.h.tap("kekkaPop.close_btn"));
  f.h.settle();
  auto* gs = f.h.main().gameScene();
  ASSERT_NE(gs, nullptr);
  EXPECT_EQ(f.h.store("zemo").getInt("now_stage"), 2);
  EXPECT_TRUE(gs->clearPop->visible);
  EXPECT_EQ(gs->clearPop->currentFrame(), 1);
  EXPECT_TRUE(gs->bokenPop->find("map.r2")->visible);
  EXPECT_TRUE(gs->bokenPop->find("map.h1")->visible);
  EXPECT_TRUE(gs->bokenPop->find("map.t2")->visible);
}

// Each control acts once where the expedition takes it and not at all
// elsewhere: while running, with the stop prompt up (which takes the items
// and the speed button, not the stop button), and after the ending.
TEST(BokenSceneButtons, EachActsOnceWhereTakenAndTheStopPromptTakesItemsAndSpeed) {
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

  // Running: speed toggles once per tap.
  Snapshot s = snap();
  ASSERT_TRUE(f.h.tap("speed_btn"));
  EXPECT_EQ(f.bs->model().speedFlg(), 1 - s.speed);
  EXPECT_EQ(f.bs->speed_btn->currentFrame(), 2 - s.speed);

  // The stop prompt holds the walk; the items and the speed button still act,
  // and two item taps within one tick use one item.
  f.h.tick(2);
  ASSERT_TRUE(f.h.tap("fotter.stop_btn"));
  ASSERT_TRUE(f.bs->stop_pop->visible);
  s = snap();
  const auto walked = f.bs->model().yusha(f.bs->model().walkingOrder().front()).totalX;
  ASSERT_TRUE(f.h.tap("fotter.item_btn2"));
  ASSERT_TRUE(f.h.tap("fotter.item_btn2"));
  EXPECT_EQ(f.h.store("zemo").getInt("item2"), 2);
  ASSERT_TRUE(f.h.tap("speed_btn"));
  f.bs->_stop_btn();
  const long long held = f.bs->model().ticks();
  f.h.tick(5);
  EXPECT_EQ(f.bs->model().usable(2), s.usable2 - 1);
  EXPECT_EQ(f.bs->model().speedFlg(), 1 - s.speed);
  EXPECT_EQ(f.bs->speed_btn->currentFrame(), 2 - s.speed);
  EXPECT_EQ(f.bs->model().yusha(f.bs->model().walkingOrder().front()).totalX, walked);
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

// Stores of an expedition under way that do not belong together (its level
// not open) are not resumed: the screen opens on the result of an abandoned
// expedition, with no prompt, and the castle comes back a day later.
TEST(BokenSceneResume, StoresThatDisagreeOpenOnTheAbandonedResult) {
  BokenFixture f(1, {{"bokenStat", 1}, {"selectStageNo", 5}, {"day", 8}});
  ASSERT_NE(f.bs, nullptr);
  EXPECT_EQ(f.bs->model().result().ending, Expedition::abandoned);
  EXPECT_TRUE(f.bs->kekkaPop->visible);
  EXPECT_FALSE(f.bs->saikai_pop->visible && f.bs->model().resumePromptShown());
  EXPECT_EQ(f.h.store("zemo").getInt("bokenStat"), 0);
  EXPECT_EQ(f.h.store("zemo").getInt("day"), 9);
  EXPECT_TRUE(f.h.store("zemostage").data().empty());
}

// Monster bars show the HP left, the boss's its own look, and go when the
// monster is beaten; only the figure of a monster facing left is mirrored.
// The party row's bar and the figure's follow the hero's HP, while the row's
// number stays the hero's strength.
TEST(BokenSceneBars, MonsterRowAndFigureBarsFollowTheRules) {
  BokenFixture f = resumedOnFloor1();
  auto bar = [&](int floor, int k) {
    return f.bs->list_all_d->listMenuArray[floor]->monsMC[k]->find("mater._in");
  };
  const auto& struck = f.bs->model().floor(2).mons[1];
  ASSERT_EQ(struck.hp_now, 1);
  EXPECT_DOUBLE_EQ(bar(2, 1)->scaleX, 1.0 / struck.hp_max);
  EXPECT_DOUBLE_EQ(bar(2, 2)->scaleX, 1.0);
  EXPECT_EQ(static_cast<platform::Clip*>(bar(2, 1))->currentFrame(), 2);
  EXPECT_EQ(static_cast<platform::Clip*>(bar(10, 3))->currentFrame(), 1);
  EXPECT_EQ(static_cast<platform::Clip*>(bar(10, 2))->currentFrame(), 2);
  EXPECT_FALSE(f.bs->list_all_d->listMenuArray[1]->monsMC[1]->find("mater")->visible);
  EXPECT_TRUE(f.bs->list_all_d->listMenuArray[2]->monsMC[1]->find("mater")->visible);
  const auto* mons = f.bs->list_all_d->listMenuArray[2]->monsMC[1];
  EXPECT_EQ(mons->scaleX, 1);
  EXPECT_EQ(mons->find("_in")->scaleX, -1);

  auto* row = f.bs->list_all_y->listMenuArray[1];
  EXPECT_DOUBLE_EQ(row->find("mater._in")->scaleX, 0.25);
  EXPECT_DOUBLE_EQ(f.bs->list_all_d->section(1)->find("yusha1.mater._in")->scaleX, 0.25);
  const std::string strength = std::to_string(f.h.main().tables().yushaHP(5, 1, 0));
  EXPECT_EQ(dynamic_cast<platform::TextField*>(row->find("hp_name"))->text(), strength);
  ASSERT_TRUE(f.h.tap("saikai_pop.ok_btn"));
  f.h.tick(Expedition::startBannerTicks + 5);
  EXPECT_EQ(dynamic_cast<platform::TextField*>(row->find("hp_name"))->text(), strength);
}

// A stone pickup pops its count up on the floor and on the party row; a
// healing or strengthening item pops up as itself on both.
TEST(BokenScenePickups, ItemsShowThemselvesAndStonesTheirCount) {
  BokenFixture f = resumedOnFloor1();
  ASSERT_TRUE(f.h.tap("saikai_pop.ok_btn"));
  auto* row = f.bs->list_all_y->listMenuArray[1];
  auto* floor = f.bs->list_all_d->listMenuArray[1];
  struct Case {
    int place, kind, stones;
  };
  for (const Case& c : {Case{1, 1, 0}, Case{2, 10, 5}, Case{3, 2, 0}}) {
    SCOPED_TRACE(c.place);
    ASSERT_TRUE(f.h.tickUntil([&] { return f.bs->model().floor(1).coinStat[c.place] == 9; }, 400));
    for (platform::Container* at :
         {static_cast<platform::Container*>(row), static_cast<platform::Container*>(floor)}) {
      if (c.stones == 0) {
        auto* pop = lastShown<ItemAni>(*at);
        ASSERT_NE(pop, nullptr);
        EXPECT_EQ(pop->_in->currentFrame(), c.kind);
        EXPECT_EQ(lastShown<Ishiani>(*at), nullptr);
      } else {
        auto* pop = lastShown<Ishiani>(*at);
        ASSERT_NE(pop, nullptr);
        EXPECT_EQ(pop->_in->value, c.stones);
        EXPECT_TRUE(pop->_in->find("center3")->visible);
        EXPECT_EQ(static_cast<platform::TextField*>(pop->_in->find("center3"))->text(), "5");
        EXPECT_EQ(lastShown<ItemAni>(*at), nullptr);
      }
    }
  }
}

// A finger on the floor column is let go when the app goes to the background
// and when the screen is removed, so the next press is taken.
TEST(BokenSceneTouch, ColumnPressLetGoOnDeactivateAndOnRemove) {
  for (bool remove : {false, true}) {
    SCOPED_TRACE(remove);
    BokenFixture f(1);
    f.h.tick(5);
    ASSERT_TRUE(f.h.press("list_all_d"));
    ASSERT_EQ(f.bs->list_all_d->mouseDownFlg, scroll2::kPressed);
    if (remove) {
      f.bs->_remove();
      EXPECT_EQ(f.bs->list_all_d->mouseDownFlg, scroll2::kIdle);
      continue;
    }
    f.h.stage().onDeactivate();
    EXPECT_EQ(f.bs->list_all_d->mouseDownFlg, scroll2::kIdle);
    f.h.stage().onActivate();
    ASSERT_TRUE(f.h.press("list_all_d"));
    EXPECT_EQ(f.bs->list_all_d->mouseDownFlg, scroll2::kPressed);
  }
}

// Each footer item button shows the picture of its own item.
TEST(BokenSceneFooter, EachItemButtonShowsItsOwnItem) {
  BokenFixture f(1);
  for (int n = 1; n <= 2; ++n) {
    SCOPED_TRACE(n);
    auto* btn = dynamic_cast<platform::Clip*>(f.bs->fotter->find("item_btn" + std::to_string(n)));
    ASSERT_NE(btn, nullptr);
    EXPECT_EQ(btn->currentFrame(), n);
    for (int item = 1; item <= 2; ++item) {
      const auto* pic = btn->child("i" + std::to_string(item));
      EXPECT_EQ(pic != nullptr && pic->visible, item == n) << "item " << item;
    }
  }
}

// Each pop-up pool hands its clips out in turn and never grows: the first
// handed out is the one at index 1, and after a pool's size the first comes
// back, prepared anew. In a whole run every damage number shows on its side
// (the monster's right-hand on an even floor, left-hand on an odd one; the
// hero's the other way round), every kill pays two gold pop-ups, and the
// screen holds no more pop-up clips than the pools made.
TEST(BokenScenePools, ClipsComeInTurnOnTheirSideAndThePoolsNeverGrow) {
  BokenFixture f(2);
  struct Pool {
    const char* name;
    std::function<platform::Clip*()> take;
    int size;
  };
  const std::vector<Pool> pools = {
      {"gold", [&] { return f.bs->get_g_ani(5); }, 4},
      {"stones", [&] { return f.bs->get_ishi_ani(5, 2); }, 4},
      {"items", [&] { return f.bs->get_item_ani(2); }, 4},
      {"left", [&] { return f.bs->get_d_hidari(7); }, 2},
      {"right", [&] { return f.bs->get_d_migi(7); }, 2},
  };
  for (const Pool& p : pools) {
    SCOPED_TRACE(p.name);
    std::vector<platform::Clip*> turn;
    for (int i = 0; i < p.size; ++i) turn.push_back(p.take());
    for (int i = 0; i < p.size; ++i) {
      for (int j = i + 1; j < p.size; ++j) EXPECT_NE(turn[i], turn[j]);
    }
    EXPECT_EQ(p.take(), turn[0]);
  }
  EXPECT_EQ(f.bs->get_d_migi(31)->_in->value, 31);

  std::vector<nlohmann::json> tickEvents;
  f.bs->setEventSink(
      [&](const std::string& line) { tickEvents.push_back(nlohmann::json::parse(line)); });
  tickEvents.clear();
  int strikes = 0, kills = 0;
  auto count = [](const platform::DisplayObject& root, auto& self) -> int {
    int n = dynamic_cast<const Gani*>(&root) || dynamic_cast<const Ishiani*>(&root) ||
                    dynamic_cast<const ItemAni*>(&root) || dynamic_cast<const DHidari*>(&root) ||
                    dynamic_cast<const DMigi*>(&root)
                ? 1
                : 0;
    if (const auto* c = dynamic_cast<const platform::Container*>(&root)) {
      for (int i = 0; i < c->numChildren(); ++i) n += self(*c->childAt(i), self);
    }
    return n;
  };
  const int made = count(*f.bs, count);
  EXPECT_EQ(made, 16);
  ASSERT_TRUE(f.h.tickUntil(
      [&] {
        int damage = 0;
        for (const auto& e : tickEvents) {
          const std::string ev = e.at("event");
          damage += ev == "heroStrike" || ev == "monsStrike";
        }
        for (const auto& e : tickEvents) {
          const std::string ev = e.at("event");
          if (ev == "beaten") {
            ++kills;
            const auto* row = f.bs->list_all_y->listMenuArray[e.at("slot").get<int>()];
            const auto* gold = dynamic_cast<const Gani*>(row->childAt(row->numChildren() - 1));
            EXPECT_NE(gold, nullptr) << "the party row's gold";
          }
          if (damage != 1 || (ev != "heroStrike" && ev != "monsStrike")) continue;
          ++strikes;
          const int floor = e.at("floor");
          const auto* row = f.bs->list_all_d->listMenuArray[floor];
          const auto* last = row->childAt(row->numChildren() - 1);
          const bool right = (ev == "heroStrike") == (floor % 2 == 0);
          const BorderText* number = nullptr;
          if (right) {
            const auto* pop = dynamic_cast<const DMigi*>(last);
            EXPECT_NE(pop, nullptr) << ev << " on floor " << floor;
            if (pop) number = pop->_in;
          } else {
            const auto* pop = dynamic_cast<const DHidari*>(last);
            EXPECT_NE(pop, nullptr) << ev << " on floor " << floor;
            if (pop) number = pop->_in;
          }
          if (number) {
            EXPECT_EQ(number->value, e.at("damage").get<int>());
          }
        }
        tickEvents.clear();
        return f.bs->kekkaPop->visible;
      },
      20000));
  EXPECT_GT(strikes, 20);
  EXPECT_GT(kills, 2);
  EXPECT_EQ(count(*f.bs, count), made);
}

namespace {

// Where the floor column's window is on the stage, top and bottom.
std::pair<double, double> windowOf(const BokenFixture& f) {
  const ListAllD& list = *f.bs->list_all_d;
  const platform::Rect w = list.stageTransform().apply(*list.mask);
  return {w.y, w.y + w.height};
}

bool leadInWindow(const BokenFixture& f) {
  const platform::DisplayObject* fig = f.bs->leadFigure();
  if (!fig) return false;
  const platform::Rect b = fig->stageBounds();
  const auto [top, bottom] = windowOf(f);
  return b.y >= top && b.y + b.height <= bottom;
}

int leadFloor(const BokenFixture& f) {
  const int lead = FloorCamera::lead(f.bs->model());
  return lead ? f.bs->model().yusha(lead).zemoNo : 0;
}

void dragColumn(BokenFixture& f, double fromY, double toY) {
  auto& input = f.h.stage().input();
  input.down(320, fromY);
  for (int i = 1; i <= 10; ++i) {
    input.move(320, fromY + (toY - fromY) * i / 10);
    f.h.tick();
  }
  input.up(320, toY);
}

}  // namespace

// With following off the column stays where the player leaves it, whatever
// the heroes do: the grounds at the top, while the party walks deeper.
TEST(BokenSceneCamera, OffInTheSettingsTheColumnStaysWhereItIs) {
  BokenFixture f(1, {{"tuibiNg", 1}});
  ASSERT_FALSE(f.bs->camera().following());
  ASSERT_TRUE(f.h.tickUntil([&] { return leadFloor(f) >= 4; }, 4000));
  EXPECT_DOUBLE_EQ(f.bs->list_all_d->objContainer->y, 0);
  EXPECT_FALSE(leadInWindow(f));
}

// A drag takes the column from the camera; a tap elsewhere on the column
// leaves it with the player, a tap on a floor's name plate gives it back at
// once, and the lead glides back into the window.
TEST(BokenSceneCamera, ATapOnAFloorLabelEndsTheDragsHoldAtOnce) {
  BokenFixture f(1);
  ASSERT_TRUE(f.h.tickUntil([&] { return leadFloor(f) >= 5; }, 4000));
  f.h.tick(40);
  ASSERT_TRUE(f.bs->camera().following());
  ASSERT_TRUE(leadInWindow(f));
  const double followed = f.bs->list_all_d->objContainer->y;
  dragColumn(f, 200, 480);
  f.h.tick(30);
  EXPECT_FALSE(f.bs->camera().following());
  EXPECT_GT(f.bs->list_all_d->objContainer->y, followed + 200);
  // A tap on the column away from the labels.
  const auto [top, bottom] = windowOf(f);
  f.h.tapAt(400, (top + bottom) / 2);
  f.h.tick();
  EXPECT_FALSE(f.bs->camera().following());
  // A tap on the first name plate inside the window.
  const platform::DisplayObject* plate = nullptr;
  for (int floor = 1; floor <= 10 && !plate; ++floor) {
    const auto* p = f.bs->list_all_d->listMenuArray[floor]->child("floor_plate");
    const platform::Rect b = p->stageBounds();
    if (p->visibleOnStage() && b.y >= top && b.y + b.height <= bottom) plate = p;
  }
  ASSERT_NE(plate, nullptr);
  const platform::Rect b = plate->stageBounds();
  f.h.tapAt(b.x + b.width / 2, b.y + b.height / 2);
  f.h.tick();
  EXPECT_TRUE(f.bs->camera().following());
  EXPECT_TRUE(f.h.tickUntil([&] { return leadInWindow(f); }, 40));
}
