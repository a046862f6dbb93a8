#include "state/ExpeditionSave.h"

#include <functional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ExpeditionFixture.h"
#include "ExpeditionStores.h"
#include "state/SaveData.h"

namespace {

using E = ExpeditionEvent;

// A new game's save store with `heroes` registered as the castle does.
void registerParty(ExpeditionStores& st, int heroes) {
  // The defaults go in first so that the party size set afterwards stands. Every store is flushed,
  // since reopened() would not see values that are only in memory.
  SaveData::writeFirstRunDefaults(st.so());
  st.so().set("yushaNum", heroes);
  for (int n = 1; n <= heroes; ++n) {
    platform::Store& y = st.yusha(n);
    y.set("murabitoNo", n);
    y.set("soubiNo", 1);
    y.set("soubiRank", 0);
    y.set("murabitoLv", 1);
    y.flush();
  }
  st.so().flush();
}

TEST(ExpeditionSaveTest, StartWritesFloorsAndHeroesBeforeTheFlag) {
  ExpeditionStores st;
  registerParty(st, 2);
  // Drops the flushes made by the registration, leaving just those of the build.
  st.flushes.clear();
  ExpeditionRun run(4, st.save.get());
  run.build(st.save->read(), 1);
  // The registered heroes' stores are already on disk as the castle left
  // them; the unused slots get their stat 9.
  const std::vector<std::string> order = {"zemostage", "zemoyusha3", "zemoyusha4", "zemo"};
  // The flag is in zemo and goes last. If the process dies earlier, the disk holds floors without
  // a running expedition, and not a running expedition without floors.
  EXPECT_EQ(st.flushes, order);
  platform::Store so = st.reopened("zemo");
  EXPECT_EQ(so.getInt("bokenStat"), 1);
  EXPECT_EQ(so.getInt("selectStageNo"), 1);
  EXPECT_EQ(st.reopened("zemoyusha3").getInt("stat"), 9);
  EXPECT_EQ(st.reopened("zemoyusha1").getInt("murabitoNo"), 1);
  platform::Store stage = st.reopened("zemostage");
  for (int f = 1; f <= 10; ++f) {
    for (int i = 1; i <= 3; ++i) {
      const std::string no = std::to_string(f) + "-item" + std::to_string(i) + "No";
      // An empty place is stored as kind 0, so the key's presence is checked before its value.
      ASSERT_TRUE(stage.has(no)) << no;
      EXPECT_EQ(stage.getInt(no), run.e.floor(f).coinDiv[i]);
    }
  }
  EXPECT_EQ(stage.getInt("10-item4No"), 12);
  EXPECT_EQ(stage.getInt("10-item4Stat"), 1);
}

TEST(ExpeditionSaveTest, EndZeroesTheFlagAndCountsTheDayBeforeClearing) {
  ExpeditionStores st;
  registerParty(st, 1);
  ExpeditionRun run(4, st.save.get());
  run.build(st.save->read(), 1);
  run.skipBanner();
  for (int i = 0; i < 100; ++i) run.tick();
  st.flushes.clear();
  run.keep(run.e.stop());
  run.keep(run.e.stopOk());
  ASSERT_FALSE(st.flushes.empty());
  // The flag is down on disk before anything is cleared. A stop in between leaves an ended
  // expedition with leftovers, and never a running one whose heroes are gone.
  EXPECT_EQ(st.flushes.front(), "zemo");
  EXPECT_EQ(st.flushes.back(), "zemostage");
  platform::Store so = st.reopened("zemo");
  EXPECT_EQ(so.getInt("bokenStat"), 0);
  EXPECT_EQ(so.getInt("yushaNum"), 0);
  EXPECT_EQ(so.getInt("day"), 6);
  for (const char* name : {"zemoyusha1", "zemoyusha2", "zemostage"}) {
    EXPECT_TRUE(st.reopened(name).data().empty()) << name;
  }
}

TEST(ExpeditionSaveTest, NoPartyFlushesTheZeroedKeysAndBuildsNothing) {
  ExpeditionStores st;
  registerParty(st, 0);
  st.so().set("kakutokuPoint", 40);
  // The flag claims a running expedition although no hero is registered. The build must reset the
  // flag and the takings, keep the day at 5 and write no hero.
  st.so().set("bokenStat", 1);
  st.so().flush();
  ExpeditionRun run(4, st.save.get());
  run.build(st.save->read(), 1, false);
  EXPECT_EQ(run.e.phase(), Expedition::toCastle);
  platform::Store so = st.reopened("zemo");
  EXPECT_EQ(so.getInt("bokenStat"), 0);
  EXPECT_EQ(so.getInt("kakutokuPoint"), 0);
  EXPECT_EQ(so.getInt("day"), 5);
  EXPECT_FALSE(st.reopened("zemoyusha1").has("stat"));
}

TEST(ExpeditionSaveTest, AKillIsMarkedOnTheFloorAndPaidInTheSameTick) {
  ExpeditionStores st;
  registerParty(st, 1);
  ExpeditionRun run(4, st.save.get());
  // Level 1's first monster against a stronger hero.
  st.yusha(1).set("soubiNo", 3);
  st.yusha(1).set("soubiRank", 5);
  run.build(st.save->read(), 1);
  run.skipBanner();
  std::vector<std::string> flushesOfTheKill;
  for (int n = 0; n < 3000 && flushesOfTheKill.empty(); ++n) {
    st.flushes.clear();
    for (const E& ev : run.tick()) {
      if (ev.is<E::Beaten>()) flushesOfTheKill = st.flushes;
    }
  }
  ASSERT_FALSE(flushesOfTheKill.empty());
  ASSERT_GE(flushesOfTheKill.size(), 3u);
  EXPECT_EQ(flushesOfTheKill[0], "zemostage");
  EXPECT_EQ(flushesOfTheKill[1], "zemoyusha1");
  EXPECT_EQ(flushesOfTheKill.back(), "zemo");
  EXPECT_EQ(st.reopened("zemo").getInt("kakutokuPoint"), run.e.purse().kakutokuPoint);
  EXPECT_GT(run.e.purse().kakutokuPoint, 0);
}

// Writes skip the save keys that hold what they were last given; a key
// another part of the game wrote since must still be given the expedition's
// value at the next save.
TEST(ExpeditionSaveTest, TheNextSaveGivesBackKeysWrittenElsewhere) {
  ExpeditionStores st;
  registerParty(st, 1);
  ExpeditionRun run(4, st.save.get());
  run.build(st.save->read(), 1);
  run.skipBanner();
  // Two periods are enough for a periodic save to have written the keys, so the run remembers them
  // as given. The two periods after the outside write then have to notice the change.
  for (int i = 0; i < 2 * Expedition::soSavePeriod; ++i) run.tick();
  st.so().set("ishi1", 777);
  st.so().set("day", 1);
  st.so().flush();
  for (int i = 0; i < 2 * Expedition::soSavePeriod; ++i) run.tick();
  platform::Store so = st.reopened("zemo");
  EXPECT_EQ(so.getInt("ishi1"), run.e.purse().ishi[1]);
  EXPECT_EQ(so.getInt("day"), run.e.purse().day);
  // Rules out that the run simply took over the foreign value, which would make the comparison
  // above pass.
  EXPECT_NE(run.e.purse().ishi[1], 777);
}

TEST(ExpeditionSaveTest, ResumeFindsTheSameFloorsAndParty) {
  auto disk = std::make_shared<platform::MemoryMedium>();
  std::array<std::array<int, 5>, 11> kinds{};
  {
    ExpeditionStores st(disk);
    registerParty(st, 3);
    ExpeditionRun run(8, st.save.get());
    run.build(st.save->read(), 1);
    run.skipBanner();
    // Until some hero's save after setting out, then the process is gone.
    for (int i = 0; i < 400; ++i) run.tick();
    for (int f = 1; f <= 10; ++f) kinds[f] = run.e.floor(f).coinDiv;
  }
  ExpeditionStores st(disk);
  const ExpeditionRecord stored = st.save->read();
  const int x = stored.heroes[1].x, totalX = stored.heroes[1].totalX;
  ASSERT_EQ(stored.heroes[1].stat, 1);
  ExpeditionRun run(99, st.save.get());
  run.build(stored, 5, false);
  ASSERT_TRUE(run.e.resumePromptShown());
  EXPECT_EQ(run.e.level(), 1);
  for (int f = 1; f <= 10; ++f) EXPECT_EQ(run.e.floor(f).coinDiv, kinds[f]) << f;
  EXPECT_EQ(run.e.yusha(1).stat, 1);
  EXPECT_EQ(run.e.yusha(1).x, x);
  EXPECT_EQ(run.e.yusha(1).totalX, totalX);
  EXPECT_GE(run.e.startYushaNum(), 2);
  // Nothing moves under the prompt; the start banner plays again after it.
  for (int i = 0; i < 50; ++i) EXPECT_TRUE(run.tick().empty());
  run.keep(run.e.resumeOk());
  run.skipBanner();
  run.tick();
  EXPECT_NE(run.e.yusha(1).totalX, totalX);
}

TEST(ExpeditionSaveTest, ResumePaysWhatTheFloorShowsWonButTheTakingsLack) {
  ExpeditionStores st;
  registerParty(st, 1);
  st.so().set("bokenStat", 1);
  st.so().set("selectStageNo", 1);
  st.so().set("point", 100);
  st.so().set("ishi2", 4);
  platform::Store& y = st.yusha(1);
  y.set("stat", 1);
  y.set("zemoNo", 2);
  y.set("x", 0);
  y.set("hp_max", 10);
  y.set("hp_now", 10);
  st.stage().set("1-1stat", 1);
  st.stage().set("1-2stat", 1);
  st.stage().set("2-item1No", 7);
  st.stage().set("2-item1Stat", 9);
  st.stage().set("2-item2No", 1);
  st.stage().set("2-item2Stat", 9);
  ExpeditionRun run(1, st.save.get());
  run.build(st.save->read(), 1, false);
  const PurseRecord& p = run.e.purse();
  EXPECT_EQ(p.kakutokuPoint, 20 + 20);
  EXPECT_EQ(p.point, 140);
  EXPECT_EQ(p.ishi[2], 9);
  EXPECT_EQ(p.kakutokuIshi[2], 5);
  EXPECT_EQ(p.item[1], 1);
  EXPECT_EQ(p.kakutokuItem[1], 1);
  EXPECT_EQ(st.reopened("zemo").getInt("point"), 140);
  // Settled once: a second resume pays nothing more.
  ExpeditionStores again(st.medium);
  ExpeditionRun second(1, again.save.get());
  second.build(again.save->read(), 1, false);
  EXPECT_EQ(second.e.purse().point, 140);
  EXPECT_EQ(second.e.purse().ishi[2], 9);
}

// A hero store can keep an earlier expedition's keys (a kill between the
// end's save write and the clearing of the hero stores). A new expedition
// starts its heroes waiting whatever those keys say, so a kill straight after
// its start resumes the hero at the castle, not fallen.
TEST(ExpeditionSaveTest, ANewExpeditionIgnoresAHeroStoreAnEarlierOneLeft) {
  ExpeditionStores st;
  registerParty(st, 1);
  platform::Store& y = st.yusha(1);
  for (const auto& [key, value] : std::vector<std::pair<const char*, int>>{{"stat", 2},
                                                                           {"hp_now", 0},
                                                                           {"hp_max", 40},
                                                                           {"zemoNo", 4},
                                                                           {"x", 120},
                                                                           {"totalX", 2500},
                                                                           {"monsVsFlg", 2},
                                                                           {"mons_hp_now", 7}}) {
    y.set(key, value);
  }
  y.flush();
  {
    ExpeditionRun run(4, st.save.get());
    run.build(st.save->read(), 1);
    EXPECT_EQ(run.e.yusha(1).stat, 0);
  }
  ExpeditionStores again(st.medium);
  const ExpeditionRecord atKill = again.save->read();
  EXPECT_EQ(atKill.purse.bokenStat, 1);
  EXPECT_EQ(atKill.heroes[1].stat, 0);
  EXPECT_EQ(atKill.heroes[1].zemoNo, 0);
  EXPECT_EQ(atKill.heroes[1].mons_hp_now, 0);
  EXPECT_EQ(atKill.heroes[1].murabitoLv, 1);
  ExpeditionRun resumed(4, again.save.get());
  resumed.build(atKill, 1);
  resumed.skipBanner();
  resumed.tick();
  EXPECT_EQ(resumed.e.yusha(1).stat, 1);
  EXPECT_EQ(resumed.e.yusha(1).hp_now, resumed.e.yusha(1).hp_max);
  EXPECT_EQ(resumed.e.gameOverFlg(), 0);
}

// On a resume the stores are checked against each other. A level that is not
// open, a floor showing won what no hero has reached, or a floor store that
// is gone would price or repeat the takings wrongly: the expedition is
// abandoned as declining the resume does, paying nothing more.
TEST(ExpeditionSaveTest, AResumeWhoseStoresDisagreeIsAbandonedUnpaid) {
  const std::vector<std::pair<const char*, std::function<void(ExpeditionStores&)>>> cases = {
      {"level past the newest open", [](ExpeditionStores& st) { st.so().set("selectStageNo", 5); }},
      {"level past the last", [](ExpeditionStores& st) { st.so().set("selectStageNo", 11); }},
      {"won below every hero", [](ExpeditionStores& st) { st.stage().set("6-1stat", 1); }},
      {"taken below every hero",
       [](ExpeditionStores& st) {
         st.stage().set("3-item1No", 4);
         st.stage().set("3-item1Stat", 9);
       }},
      {"floor store gone", [](ExpeditionStores& st) { st.stage().clear(); }},
  };
  for (const auto& [name, spoil] : cases) {
    SCOPED_TRACE(name);
    ExpeditionStores st;
    registerParty(st, 1);
    st.so().set("bokenStat", 1);
    st.so().set("selectStageNo", 1);
    st.so().set("now_stage", 2);
    st.so().set("point", 100);
    platform::Store& y = st.yusha(1);
    y.set("stat", 1);
    y.set("zemoNo", 2);
    y.set("hp_max", 10);
    y.set("hp_now", 10);
    // Two monsters of floor 1 beaten whose gold the takings lack.
    st.stage().set("1-1stat", 1);
    st.stage().set("1-2stat", 1);
    spoil(st);
    ExpeditionRun run(1, st.save.get());
    run.build(st.save->read(), 1, false);
    EXPECT_EQ(run.e.phase(), Expedition::ended);
    EXPECT_EQ(run.e.result().ending, Expedition::abandoned);
    EXPECT_FALSE(run.e.resumePromptShown());
    ExpeditionStores after(st.medium);
    const ExpeditionRecord r = after.save->read();
    EXPECT_EQ(r.purse.point, 100);
    EXPECT_EQ(r.purse.bokenStat, 0);
    EXPECT_EQ(r.purse.yushaNum, 0);
    EXPECT_EQ(r.purse.day, 6);
    EXPECT_EQ(r.heroes[1].stat, 0);
    EXPECT_TRUE(st.reopened("zemostage").data().empty());
  }
}

}  // namespace
