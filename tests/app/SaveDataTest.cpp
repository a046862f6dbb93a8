/*
 * Checks that saved data survives first runs, damaged files, odd values, kills and folders that
 * cannot be written. The first tests call the SaveData functions directly on a Store in a
 * temporary folder: write a file, build the Store, run a check, then compare data, log and dirty
 * flag. The later ones run whole games, on disk or on memory images, and reopen the stores to see
 * what really arrived there. The zemo store and the hero stores depend on each other, because
 * yushaNum in the first says how many of the others count, so they are checked and flushed in a
 * fixed order.
 */
#include "state/SaveData.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <functional>
#include <set>

#include "app/Main.h"
#include "app/SaveNotice.h"
#include "app/TitleScene.h"
#include "castle/CastleFixture.h"
#include "castle/ShojiSoubiPop.h"
#include "e2e/GameRun.h"
#include "harness/Harness.h"
#include "platform/TempDir.h"
#include "platform/display/TextField.h"
#include "platform/log/Log.h"
#include "platform/store/DataFolderLock.h"
#include "platform/store/FileMedium.h"
#include "platform/store/MemoryMedium.h"
#include "state/GameState.h"
#include "state/KeyTable.h"
#include "state/SaveKeys.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using platform::Store;
using Slot = SaveData::ShojiSoubi;

class SaveDataTest : public ::testing::Test {
 protected:
  // Fills slots 1..n with distinct records (kind k, rank 2k) and empties the rest.
  void fillSlots(Store& so, int n) {
    // The list has 21 entries for 20 slots: entry 0 is an empty placeholder, so that slot k sits
    // at index k. With n = 3, slot 3 holds kind 3, rank 6 and slot 4 holds zeros.
    json list = json::array();
    for (int k = 0; k <= 20; ++k) {
      list.push_back(k >= 1 && k <= n ? json{{"soubiNo", k}, {"soubiRank", 2 * k}}
                                      : json{{"soubiNo", 0}, {"soubiRank", 0}});
    }
    so.set("shojiSoubi", list);
  }
  // The result is indexed from 0 while slots count from 1, so slots(so)[0] is slot 1.
  std::vector<Slot> slots(const Store& so) {
    std::vector<Slot> out;
    for (int k = 1; k <= 20; ++k) out.push_back(SaveData::shojiSoubiAt(so, k));
    return out;
  }

  TempDir dir;
};

TEST_F(SaveDataTest, FirstRunWritesEveryDefaultAndFlushes) {
  Store so(SaveData::saveStoreName, dir.path());
  ASSERT_TRUE(SaveData::writeFirstRunDefaults(so));

  const auto defaults = SaveData::firstRunDefaults();
  std::vector<std::string> order;
  for (const auto& [key, value] : defaults) order.push_back(key);
  const std::vector<std::string> head = {
      "ini",           "firstFlg",      "allClear",      "point",         "ishi1",
      "ishi2",         "ishi3",         "selectStageNo", "bokenStat",     "day",
      "yushaNum",      "shiroRank",     "now_stage",     "kakutokuPoint", "kakutokuIshi1",
      "kakutokuIshi2", "kakutokuIshi3", "kakutokuItem1", "kakutokuItem2", "item1",
      "item2",         "shojiSoubi",    "soubi_pay_num1"};
  EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + head.size()), head);
  EXPECT_EQ(std::vector<std::string>(order.end() - 4, order.end()),
            (std::vector<std::string>{"soubi_rank30", "op", "ed", "review"}));
  // 22 keys up to shojiSoubi, 90 from soubi_pay_num1 to soubi_rank30, then op, ed and one more:
  // 115 in all.
  EXPECT_EQ(order.size(), 22u + 90u + 3u);
  // A key listed twice would be overwritten silently in the store, so the set must be as large as
  // the list.
  EXPECT_EQ(std::set<std::string>(order.begin(), order.end()).size(), order.size());
  EXPECT_EQ(so.data().size(), order.size());

  // A second Store on the same folder sees what was flushed, not what the first one holds in
  // memory.
  const Store reopened(SaveData::saveStoreName, dir.path());
  for (const auto& [key, value] : defaults) {
    if (key == "shojiSoubi") continue;
    const int expected = key == "ini" || key == "shiroRank" || key == "now_stage" ? 1
                         : key == "day"                                           ? 5
                         : key == "soubi_kaihou1" || key == "soubi_kaihou2"       ? 1
                                                                                  : 0;
    EXPECT_EQ(reopened.getInt(key), expected) << key;
    // getInt also converts text and fractions, so the stored type needs its own check.
    EXPECT_TRUE(reopened.get(key).is_number_integer()) << key;
  }

  const json& list = reopened.get("shojiSoubi");
  ASSERT_TRUE(list.is_array());
  EXPECT_EQ(list.size(), 21u);
  EXPECT_EQ(SaveData::shojiSoubiCount(reopened), 4);
  for (int k = 1; k <= 20; ++k) {
    // A new game owns four pieces of kind 1, rank 0, in slots 1 to 4.
    EXPECT_EQ(SaveData::shojiSoubiAt(reopened, k), (k <= 4 ? Slot{1, 0} : Slot{0, 0})) << k;
    EXPECT_EQ(list[k], (json{{"soubiNo", k <= 4 ? 1 : 0}, {"soubiRank", 0}})) << k;
  }
}

TEST_F(SaveDataTest, InsertPutsNewestFirstUntilFull) {
  Store so("zemo", dir.path());
  // One slot is left free, so the first insert fills the list and the second must be refused.
  fillSlots(so, 19);
  ASSERT_TRUE(SaveData::shojiSoubiInsert(so, 30, 60));
  EXPECT_EQ(SaveData::shojiSoubiCount(so), 20);
  EXPECT_EQ(SaveData::shojiSoubiAt(so, 1), (Slot{30, 60}));
  // Each old record moved down one slot: slot 2 now holds the former slot 1, which is {1, 2}, and
  // slot 20 the former slot 19.
  for (int k = 2; k <= 20; ++k)
    EXPECT_EQ(SaveData::shojiSoubiAt(so, k), (Slot{k - 1, 2 * (k - 1)}));
  EXPECT_TRUE(so.dirty());  // for the flush at the end of the tick

  // Full now: refused, nothing changes.
  ASSERT_TRUE(so.flush());
  // The flush cleared the dirty flag, so if it is still clear after the refused insert, nothing
  // was set.
  const json before = so.data();
  EXPECT_FALSE(SaveData::shojiSoubiInsert(so, 5, 5));
  EXPECT_EQ(so.data(), before);
  EXPECT_FALSE(so.dirty());
}

TEST_F(SaveDataTest, RemoveMovesLaterRecordsUp) {
  Store so("zemo", dir.path());
  fillSlots(so, 20);
  SaveData::shojiSoubiRemove(so, 1);
  EXPECT_EQ(SaveData::shojiSoubiCount(so), 19);
  // Slot 1 now holds {2, 4}, and slot 19 holds {20, 40}. The freed place is at the end, so the
  // list never has a hole.
  for (int k = 1; k <= 19; ++k)
    EXPECT_EQ(SaveData::shojiSoubiAt(so, k), (Slot{k + 1, 2 * (k + 1)}));
  EXPECT_EQ(SaveData::shojiSoubiAt(so, 20), (Slot{0, 0}));
  EXPECT_TRUE(so.dirty());

  // Removing the last slot of a full list, and a middle slot of a short one.
  fillSlots(so, 20);
  SaveData::shojiSoubiRemove(so, 20);
  EXPECT_EQ(SaveData::shojiSoubiAt(so, 19), (Slot{19, 38}));
  EXPECT_EQ(SaveData::shojiSoubiAt(so, 20), (Slot{0, 0}));
  fillSlots(so, 3);
  SaveData::shojiSoubiRemove(so, 2);
  EXPECT_EQ(slots(so)[0], (Slot{1, 2}));
  EXPECT_EQ(slots(so)[1], (Slot{3, 6}));
  EXPECT_EQ(SaveData::shojiSoubiCount(so), 2);

  const json before = so.data();
  // Slot numbers outside 1 to 20 are ignored. 0 matters most, since index 0 exists in the array as
  // the placeholder.
  for (int k : {0, -1, 21}) SaveData::shojiSoubiRemove(so, k);
  EXPECT_EQ(so.data(), before);
}

TEST_F(SaveDataTest, MalformedListReadsAsEmptySlotsAndIsRepairedOnWrite) {
  const struct {
    const char* what;
    json value;
    // A slot counts as occupied by its kind alone. In the "bad fields" case the kind reads as 0
    // and the rank as 1, so the slot is {0, 1} and the count stays 0.
    int count;
    Slot first;
  } cases[] = {
      {"missing", json(), 0, {}},
      {"string", json("oops"), 0, {}},
      {"number", json(7), 0, {}},
      {"record", json{{"soubiNo", 3}}, 0, {}},
      {"short array", json::array({nullptr, {{"soubiNo", 4}, {"soubiRank", 1}}}), 1, {4, 1}},
      {"junk entries", json::array({1, "x", json::array(), {{"soubiRank", 9}}}), 0, {}},
      {"text numbers", json::array({nullptr, {{"soubiNo", "6"}, {"soubiRank", "2.5"}}}), 1, {6, 2}},
      {"bad fields",
       json::array({nullptr, {{"soubiNo", json::array()}, {"soubiRank", true}}}),
       0,
       {0, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir d;
    Store so("zemo", d.path());
    // A null value stands for a missing key, so nothing is set for it.
    if (!c.value.is_null()) so.set("shojiSoubi", c.value);
    EXPECT_EQ(SaveData::shojiSoubiCount(so), c.count);
    EXPECT_EQ(SaveData::shojiSoubiAt(so, 1), c.first);
    // Reading past the last slot gives an empty record instead of failing.
    EXPECT_EQ(SaveData::shojiSoubiAt(so, 25), (Slot{}));

    // The insert writes the whole list anew. The short array of two entries becomes 21 long, with
    // {2, 0} in slot 1 and its old record in slot 2.
    ASSERT_TRUE(SaveData::shojiSoubiInsert(so, 2, 0));
    EXPECT_EQ(SaveData::shojiSoubiCount(so), c.count + 1);
    EXPECT_EQ(SaveData::shojiSoubiAt(so, 1), (Slot{2, 0}));
    EXPECT_EQ(so.get("shojiSoubi").size(), 21u);
  }
}

// ---- load checks ---------------------------------------------------------------

// What the checks logged (warnings reach stderr, where they are caught).
std::string logOf(const std::function<void()>& run) {
  // Warnings are let through just for this run. The level goes back to Error before returning, so
  // later checks stay quiet.
  platform::Log::setConsoleLevel(platform::Log::Level::Warn);
  testing::internal::CaptureStderr();
  run();
  const std::string out = testing::internal::GetCapturedStderr();
  platform::Log::setConsoleLevel(platform::Log::Level::Error);
  return out;
}

// A complete save in plain JSON, built from the game's own defaults. The tests change one key of
// it, so whatever else differs afterwards was done by the check.
json firstRunSave() {
  json so = json::object();
  for (const auto& [k, v] : SaveData::firstRunDefaults()) so[k] = v;
  return so;
}

TEST_F(SaveDataTest, EveryOutOfRangeSaveValueIsMadeSoundNamingItsKey) {
  const std::int64_t stonesMax = Limits::maxPoint + 600;  // the cap and one expedition's pickups
  // Numbers beyond a range go to its nearest end, as yushaNum 9 to 4. Text that is a number is
  // converted and fractions are cut, so "120" becomes 120 and 3.7 becomes 3. Unreadable values
  // take the first-run default: "yes" for ini becomes 1. On/off keys do not clamp but fall back to
  // 0, as takara3 does from 2.
  const struct {
    std::string key;
    json stored;
    std::int64_t expected;
  } cases[] = {
      {"yushaNum", -1, 0},
      {"yushaNum", -7, 0},
      {"yushaNum", 9, 4},
      {"day", INT_MIN, 5},
      {"day", INT64_MAX, Limits::countMax},
      {"ishi1", INT_MAX, stonesMax},
      {"ishi3", -20, 0},
      {"point", 1e7, Limits::maxPoint},
      {"point", 3.7, 3},
      {"point", "120", 120},
      {"point", "lots", 0},
      {"point", json::array({5}), 0},
      {"shiroRank", 0, 1},
      {"shiroRank", 11, 10},
      {"now_stage", 99, 10},
      {"selectStageNo", 11, 10},
      {"item1", 1000, 129},
      {"kakutokuPoint", -1, 0},
      {"review", 5, 0},
      {"clearPopDisp", 3, 0},
      {"bokenStat", 2, 0},
      {"firstFlg", -1, 0},
      {"ini", "yes", 1},
      {"soubi_rank7", 61, 60},
      {"soubi_kaihou1", "x", 1},
      {"soubi_kaihou5", 7, 0},
      {"soubi_pay_num3", -2, 0},
      {"lastAppData", -5, 0},
      {"interAdCnt", -1, 0},
      {"takara3", 2, 0},
      {"soundNg", 4, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key + " " + c.stored.dump());
    json save = firstRunSave();
    save[c.key] = c.stored;
    TempDir d;
    // The value goes in through the file, so it takes the same way into the store as a real save
    // at start-up.
    TempDir::writeFile(d.path() / "zemo.json", save.dump());
    Store so("zemo", d.path());
    const std::string log = logOf([&] { SaveData::checkSaveStore(so); });
    EXPECT_EQ(so.getInt(c.key), c.expected);
    // The repaired value must be stored as an integer, otherwise 3.7 or "120" would be repaired
    // again at each start.
    EXPECT_TRUE(so.get(c.key).is_number_integer());
    EXPECT_NE(log.find(c.key), std::string::npos) << log;
    EXPECT_TRUE(so.dirty());
    save[c.key] = c.expected;
    // Comparing the whole store shows that repairing one key leaves its neighbours alone.
    EXPECT_EQ(so.data(), save);  // every other key as it was
  }
}

TEST_F(SaveDataTest, SoundSaveIsLeftAsItIs) {
  json save = firstRunSave();
  save["point"] = Limits::maxPoint;
  // Above the limit for points, yet valid: stones may exceed it by up to 600.
  save["ishi2"] = Limits::maxPoint + 20;  // picked up on the running expedition
  save["day"] = 9004;
  // 2^33 seconds does not fit in 32 bits, so this fails if the stamp is ever narrowed to an int.
  save["lastAppData"] = (std::int64_t{1} << 33);
  save["review"] = 9;
  save["takara9"] = 1;
  // checkSaveStore leaves a key it does not know in place and does not warn about it.
  save["futureKey"] = json::array({1, 2});
  TempDir::writeFile(dir.path() / "zemo.json", save.dump());
  Store so("zemo", dir.path());
  EXPECT_EQ(logOf([&] { SaveData::checkSaveStore(so); }), "");
  // A valid save must not become dirty, or each start would rewrite the file for nothing.
  EXPECT_FALSE(so.dirty());
  EXPECT_EQ(so.data(), save);
}

TEST_F(SaveDataTest, OwnedListKeepsItsValidRecordsInOrder) {
  // Puts the empty entry 0 in front, so that the first record given lands in slot 1.
  auto list = [](std::vector<json> records) {
    json l = json::array({{{"soubiNo", 0}, {"soubiRank", 0}}});
    for (auto& r : records) l.push_back(r);
    return l;
  };
  // Both fields are taken as json, so a record can also carry text where a number belongs.
  auto rec = [](json no, json rank) { return json{{"soubiNo", no}, {"soubiRank", rank}}; };
  std::vector<json> twentyFive;
  for (int k = 1; k <= 25; ++k) twentyFive.push_back(rec(k, 0));
  const struct {
    const char* what;
    json stored;
    // A bad kind drops the record and the later ones close up, while a bad rank is clamped and the
    // record kept: 99 becomes 60 and -3 becomes 0. A value that is no list at all is replaced by
    // the four starting pieces.
    std::vector<Slot> expected;  // the occupied slots, in order
  } cases[] = {
      {"kind 999", list({rec(4, 1), rec(999, 2), rec(6, 3)}), {{4, 1}, {6, 3}}},
      {"kind -1", list({rec(-1, 0), rec(6, 3)}), {{6, 3}}},
      {"rank 99", list({rec(4, 99), rec(5, -3)}), {{4, 60}, {5, 0}}},
      {"junk records", list({"junk", rec(3, 1), json::array(), rec("x", 1)}), {{3, 1}}},
      {"a gap", list({rec(2, 1), rec(0, 0), rec(3, 1)}), {{2, 1}, {3, 1}}},
      {"not a list", "oops", {{1, 0}, {1, 0}, {1, 0}, {1, 0}}},
      {"25 slots", list(twentyFive), {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir d;
    json save = firstRunSave();
    save["shojiSoubi"] = c.stored;
    TempDir::writeFile(d.path() / "zemo.json", save.dump());
    Store so("zemo", d.path());
    const std::string log = logOf([&] { SaveData::checkSaveStore(so); });
    EXPECT_NE(log.find("shojiSoubi"), std::string::npos) << log;
    EXPECT_EQ(so.get("shojiSoubi").size(), 21u);
    std::vector<Slot> want = c.expected;
    // The expected records are the first 20 of the 25, filled in here rather than in the table.
    if (std::string(c.what) == "25 slots") {
      for (int k = 1; k <= 20; ++k) want.push_back({k, 0});
    }
    // Padded with empty slots, because slots() always returns 20.
    want.resize(20);
    EXPECT_EQ(slots(so), want);
  }
}

// Hero stores 1 to 4 in `d`, each from its text (empty: no file).
std::vector<std::unique_ptr<Store>> heroStores(const fs::path& d,
                                               const std::vector<std::string>& texts) {
  std::vector<std::unique_ptr<Store>> heroes;
  for (int n = 1; n <= 4; ++n) {
    const std::string& text = texts[static_cast<size_t>(n - 1)];
    // The file has to exist before the Store below is built, as the Store reads it then.
    if (!text.empty()) TempDir::writeFile(d / (SaveData::yushaStoreName(n) + ".json"), text);
    heroes.push_back(std::make_unique<Store>(SaveData::yushaStoreName(n), d));
  }
  return heroes;
}

// A level of 0 makes a record that does not count as a hero. hp_now is 40 in each, a mark that
// shows whether the rest of the record moves along with its hero.
std::string heroText(int murabitoNo, int murabitoLv = 5) {
  return json{{"murabitoNo", murabitoNo},
              {"soubiNo", 3},
              {"soubiRank", 2},
              {"murabitoLv", murabitoLv},
              {"hp_now", 40}}
      .dump();
}

TEST_F(SaveDataTest, PartyIsTheHeroStoresThatHoldAHero) {
  const struct {
    const char* what;
    int yushaNum;
    std::vector<std::string> texts;
    // Heroes behind a bad store move up. With looks 7, broken, 11 and 13, the party becomes 7, 11,
    // 13 and yushaNum goes from 4 to 3.
    std::vector<int> looks;  // murabitoNo of hero stores 1 to yushaNum afterwards
  } cases[] = {
      {"all sound", 2, {heroText(7), heroText(9), "", ""}, {7, 9}},
      {"store 2 broken",
       4,
       {heroText(7), "{\"murabitoNo\": 9,", heroText(11), heroText(13)},
       {7, 11, 13}},
      {"store 1 level 0", 3, {heroText(7, 0), heroText(9), heroText(11), ""}, {9, 11}},
      {"look 99", 2, {heroText(99), heroText(9), "", ""}, {9}},
      {"no stores", 4, {"", "", "", ""}, {}},
      {"above yushaNum not counted", 1, {heroText(7), "{}", heroText(99), ""}, {7}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir d;
    json save = firstRunSave();
    save["yushaNum"] = c.yushaNum;
    TempDir::writeFile(d.path() / "zemo.json", save.dump());
    Store so("zemo", d.path());
    // Declared outside the lambda because raw points into these stores and is still read after the
    // check.
    std::vector<std::unique_ptr<Store>> heroes;
    std::vector<Store*> raw;
    const std::string log = logOf([&] {
      heroes = heroStores(d.path(), c.texts);
      for (auto& h : heroes) raw.push_back(h.get());
      SaveData::checkHeroStores(so, raw);
    });
    const int party = static_cast<int>(c.looks.size());
    EXPECT_EQ(so.getInt("yushaNum"), party);
    for (int n = 1; n <= party; ++n) {
      EXPECT_TRUE(SaveData::holdsHero(*raw[n - 1])) << n;
      EXPECT_EQ(raw[n - 1]->getInt("murabitoNo"), c.looks[n - 1]) << n;
      EXPECT_EQ(raw[n - 1]->getInt("hp_now"), 40) << n;  // the snapshot moves with it
    }
    // A party of unchanged size must leave the save store clean and unlogged. In the last case
    // store 3 holds a bad look, but with yushaNum 1 it is not counted and so causes no change.
    const bool changed = party != c.yushaNum;
    EXPECT_EQ(so.dirty(), changed);
    EXPECT_EQ(log.find("yushaNum") != std::string::npos, changed) << log;
    // Stores that lost their hero are emptied, so nothing stale is counted later.
    for (int n = party + 1; n <= c.yushaNum; ++n) EXPECT_TRUE(raw[n - 1]->data().empty()) << n;
  }
}

TEST_F(SaveDataTest, HeroAndFloorSnapshotsAreCheckedKeyByKey) {
  TempDir::writeFile(dir.path() / "zemoyusha1.json", json{{"murabitoNo", 7},
                                                          {"soubiNo", 3},
                                                          {"soubiRank", 2},
                                                          {"murabitoLv", 5},
                                                          {"stat", 5},
                                                          {"zemoNo", 11},
                                                          {"hp_now", -9},
                                                          {"monsVsFlg", 4},
                                                          {"mons2Flg", 1}}
                                                         .dump());
  TempDir::writeFile(dir.path() / "zemostage.json", json{{"3-item2No", 99},
                                                         {"3-item2Stat", 5},
                                                         {"10-3hp_now", -4},
                                                         {"2-1stat", 2},
                                                         {"1-item1No", 12},
                                                         {"1-item1Stat", 1}}
                                                        .dump());
  Store so("zemo", dir.path());
  // Without this the party would be empty and the hero store would not be checked as a member's.
  so.set("yushaNum", 1);
  Store hero("zemoyusha1", dir.path());
  Store stage("zemostage", dir.path());
  const std::string log = logOf([&] {
    SaveData::checkHeroStores(so, {&hero});
    SaveData::checkStageStore(stage);
  });
  // Bad snapshot values fall to 0 one key at a time. The hero itself and the valid mons2Flg stay
  // as they were.
  EXPECT_EQ(hero.data(), (json{{"murabitoNo", 7},
                               {"soubiNo", 3},
                               {"soubiRank", 2},
                               {"murabitoLv", 5},
                               {"stat", 0},
                               {"zemoNo", 0},
                               {"hp_now", 0},
                               {"monsVsFlg", 0},
                               {"mons2Flg", 1}}));
  // An item of unknown state counts as picked up: it is never paid twice.
  EXPECT_EQ(stage.data(), (json{{"3-item2No", 0},
                                {"3-item2Stat", 9},
                                {"10-3hp_now", 0},
                                {"2-1stat", 0},
                                {"1-item1No", 12},
                                {"1-item1Stat", 1}}));
  for (const char* key : {"stat", "zemoNo", "hp_now", "monsVsFlg", "3-item2No", "3-item2Stat",
                          "10-3hp_now", "2-1stat"}) {
    // The spaces around the key matter: "stat" is also the end of "2-1stat", so a bare search
    // could find the wrong message.
    EXPECT_NE(log.find(std::string(" ") + key + " "), std::string::npos) << key << "\n" << log;
  }
}

// ---- the stores in a running game ------------------------------------------------

TEST(SaveDataInGame, BadSaveValuesNoLongerStopOrOverflowTheCastle) {
  const struct {
    const char* what;
    CastleFixture::Keys save;
    // The count of days is not shown as stored: INT_MIN is repaired to 5, and 5 reads as the first
    // day on screen.
    const char* dayText;
    // In the INT_MAX case a reward is added on top of the capped stones, and the header must show
    // 999999 rather than an overflowed number.
    const char* ishi1Text;
    int owned;
  } cases[] = {
      {"yushaNum -1", {{"yushaNum", -1}}, "１日目", "0 コ", 4},
      {"yushaNum -7", {{"yushaNum", -7}}, "１日目", "0 コ", 4},
      {"day INT_MIN", {{"day", INT_MIN}}, "１日目", "0 コ", 4},
      {"ishi1 INT_MAX, review reward due",
       {{"ishi1", INT_MAX}, {"review", 1}},
       "１日目",
       "999999 コ",
       4},
      {"kind 999 owned",
       {{"shojiSoubi", CastleFixture::owned({{999, 0}, {2, 1}})}},
       "１日目",
       "0 コ",
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CastleFixture f(c.save);
    ASSERT_NE(f.gs, nullptr);
    EXPECT_EQ(f.text("header.day_txt"), c.dayText);
    EXPECT_EQ(f.text("header.ishi1_txt"), c.ishi1Text);
    EXPECT_EQ(f.gs->getSoubiShojiNum(), c.owned);
    // The owned list opens and the first piece goes to the villager.
    ASSERT_TRUE(f.h.tap("shoji_soubi_btn"));
    EXPECT_TRUE(f.gs->shojiSoubiPop->isOpen());
    ASSERT_TRUE(f.h.tap("shojiSoubiPop.close_btn"));
    f.untilGreeting();
    // Hands slot 1 to the waiting villager. The repaired party was empty, so this hero must become
    // number 1 in each case.
    f.gs->soubiOK(1);
    f.h.tick();
    EXPECT_EQ(f.m().state().save().getInt("yushaNum"), 1);
    EXPECT_TRUE(SaveData::holdsHero(f.m().state().hero(1)));
    // Read from disk through a new Store, which works because the tick above flushed the change.
    EXPECT_EQ(platform::Store("zemo", f.h.dataDir()).getInt("yushaNum"), 1);
  }
}

TEST(SaveDataInGame, BrokenHeroStoreLeavesThePartyOfTheOthers) {
  Harness h;
  h.seedStore("zemo", CastleFixture::playedSave({{"yushaNum", 4}}));
  // Each hero's look equals its store number, so the expected shift is easy to follow: store 2
  // ends with look 3 and store 3 with look 4.
  for (int n : {1, 3, 4}) h.seedStore(SaveData::yushaStoreName(n), json::parse(heroText(n)));
  h.seedStoreText("zemoyusha2", R"({"murabitoNo": 2, "soubiNo")");  // cut off mid-write
  Main& m = h.start();
  h.settle();
  m.toGame(false);
  h.settle();
  ASSERT_NE(m.gameScene(), nullptr);
  EXPECT_EQ(m.state().save().getInt("yushaNum"), 3);
  for (int n = 1; n <= 3; ++n)
    EXPECT_EQ(m.state().hero(n).getInt("murabitoNo"), n == 1 ? 1 : n + 1);
  EXPECT_TRUE(m.state().hero(4).data().empty());
  // The castle counts three heroes and offers their looks to no villager.
  EXPECT_EQ(m.gameScene()->find("fotter.boken_num_mc")->asClip()->currentFrame(), 4);
  // One call proves little, because the next may return another look, so the question is repeated
  // many times.
  for (int i = 0; i < 500; ++i) {
    const int look = m.gameScene()->getMurabitoNo();
    ASSERT_TRUE(look != 1 && look != 3 && look != 4) << look;
  }
  // On disk too, after the tick; the broken copy is kept aside.
  h.tick();
  EXPECT_EQ(platform::Store("zemo", h.dataDir()).getInt("yushaNum"), 3);
  bool aside = false;
  for (const auto& e : fs::directory_iterator(h.dataDir())) {
    // rfind with position 0 tests for a prefix. The rest of the name after "broken-" is left open.
    aside |= e.path().filename().string().rfind("zemoyusha2.json.broken-", 0) == 0;
  }
  EXPECT_TRUE(aside);
}

TEST(SaveDataInGame, BackgroundStampAfter2038ReadsBackWhole) {
  Harness h;
  h.seedStore("zemo", CastleFixture::playedSave({{"pushFlg", 1}}));
  h.clock().skipWall(400'000'000);  // past 2^31 seconds since the epoch
  // Guards the test itself: if the harness clock started too early, the skip would not pass the
  // 32-bit limit and the test would prove nothing.
  ASSERT_GT(h.clock().epochSeconds(), std::int64_t{INT_MAX});
  Main& m = h.start();
  h.settle();
  h.stage().onDeactivate();
  h.clock().skipWall(60);
  h.stage().onActivate();
  h.settle();
  EXPECT_EQ(m.switcher().targetScene()->kind(), Scene::kTitle);  // a minute away changes nothing
  // The stamp was taken at onDeactivate, before the 60 seconds away, so it is the present time
  // less 60.
  EXPECT_EQ(platform::Store("zemo", h.dataDir()).getInt("lastAppData"),
            h.clock().epochSeconds() - 60);
}

// A game on memory images, with every write it makes recorded.
struct ImagedGame {
  // The medium is shared with the harness, so its images can still be read and copied while the
  // game runs. The harness is declared last: it is destroyed first, and the lists that the hook
  // fills outlive it.
  std::shared_ptr<platform::MemoryMedium> medium;
  std::vector<std::string> writes;
  // The images after each write: what a kill at that flush point leaves.
  std::vector<platform::MemoryMedium::Images> flushPoints;
  Harness h;
  explicit ImagedGame(platform::MemoryMedium::Images images = {})
      : medium(std::make_shared<platform::MemoryMedium>(std::move(images))) {
    // Set before the game starts, so that the writes of the start itself are recorded too.
    medium->onWrite = [this](const std::string& name) {
      writes.push_back(name);
      // A full copy after each write, so flushPoints[i] is the state right after writes[i].
      flushPoints.push_back(medium->images());
    };
    h.storeMedium = medium;
    h.start();
    h.settle();
  }
};

TEST(SaveDataInGame, WritesReachTheImagesOncePerTickInTheStatedOrder) {
  ImagedGame first;
  EXPECT_EQ(first.writes,
            (std::vector<std::string>{"zemo", "zemoyusha1", "zemoyusha2", "zemoyusha3",
                                      "zemoyusha4", "zemostage", "zemo"}));  // then pushFlg
  EXPECT_TRUE(fs::is_empty(first.h.dataDir()));                              // no file: images only

  // A trip to the background and back: one write.
  first.writes.clear();
  first.h.stage().onDeactivate();
  first.h.clock().skipWall(30);
  first.h.stage().onActivate();
  first.h.tick(48);
  EXPECT_EQ(first.writes, std::vector<std::string>{"zemo"});

  // Writes to three stores in one tick: flushed together at its end, heroes
  // first, then the save store, then the floors.
  first.writes.clear();
  Main& m = first.h.main();
  first.h.stage().post([&] {
    // The floors are set first on purpose: the order of the writes must come from the flush, not
    // from the order of these calls. The save store is set twice but must be written once.
    m.state().floors().set("1-item1Stat", 9);
    m.state().save().set("ishi1", 5);
    m.state().hero(2).set("hp_now", 30);
    m.state().save().set("ishi2", 5);
  });
  first.h.tick();
  EXPECT_TRUE(first.writes.empty());  // posted work runs after the tick
  // The posted work ran after the first tick had flushed, so its changes wait for the end of this
  // one.
  first.h.tick();
  EXPECT_EQ(first.writes, (std::vector<std::string>{"zemoyusha2", "zemo", "zemostage"}));

  // A second game on those images: a start that changes nothing writes nothing.
  ImagedGame second(first.medium->images());
  second.h.tick(48);
  EXPECT_TRUE(second.writes.empty());
  EXPECT_EQ(second.h.main().state().save().getInt("ishi1"), 5);
}

TEST(SaveDataInGame, AKillAtAnyFlushPointLosesNoEquipment) {
  // A first run at the castle hands two of its four pieces to villagers.
  ImagedGame run;
  Main& m = run.h.main();
  m.toGame(false);
  run.h.settle();
  ASSERT_TRUE(run.h.tap("first_pop.ok_btn"));
  for (int hero = 1; hero <= 2; ++hero) {
    ASSERT_TRUE(run.h.tickUntil([&] { return m.gameScene()->stat == 1; }, 2000)) << hero;
    run.h.tick(10);
    // The flush writes the hero store before the save store, and this test rests on that. A kill
    // between the two leaves the piece in the owned list and the hero uncounted, which makes 4 +
    // 0. After both writes it is 3 + 1. In the opposite order the piece would have left the list
    // with no hero wearing it.
    m.gameScene()->soubiOK(1);
    run.h.tick();
    ASSERT_EQ(m.state().save().getInt("yushaNum"), hero);
    // The king's lines to the end, and the new hero walks off.
    for (int line = 0; line < 3; ++line) {
      run.h.tick(40);
      ASSERT_TRUE(run.h.tap("msg_mc")) << line;
    }
  }
  // A first start alone makes seven writes, so this makes sure that writes from the castle are
  // among the kill points.
  ASSERT_GT(run.flushPoints.size(), 8u);

  // Every piece is owned or worn by a hero of the party, whichever write the
  // game was killed after.
  for (size_t i = 0; i < run.flushPoints.size(); ++i) {
    SCOPED_TRACE("killed after write " + std::to_string(i + 1) + " (" + run.writes[i] + ")");
    // A new game starts on the copied images and runs its load checks, as a restart after the kill
    // would.
    ImagedGame resumed(run.flushPoints[i]);
    Main& r = resumed.h.main();
    const auto party = r.state().save().getInt("yushaNum");
    // Two pieces may change hands, but owned pieces plus heroes must always make the starting
    // four.
    EXPECT_EQ(SaveData::shojiSoubiCount(r.state().save()) + party, 4);
    for (int n = 1; n <= party; ++n) EXPECT_TRUE(SaveData::holdsHero(r.state().hero(n))) << n;
  }
}

TEST(SaveDataInGame, SecondGameOnTheSameDataFolderSaysSoAndExits) {
  TempDir d;
  const fs::path data = d.path() / "data";
  const fs::path script = d.path() / "quit.txt";
  TempDir::writeFile(script, "quit\n");
  {
    // Holds the lock until the inner block ends. The block is needed, because the last run below
    // must find the folder free.
    const platform::DataFolderLock running(data);  // the first game
    ASSERT_EQ(running.state(), platform::DataFolderLock::State::held);
    const GameRun second = runGame(script, data);
    EXPECT_EQ(second.code, 5);
    EXPECT_NE(TempDir::readFile(data.string() + ".err").find("already running"), std::string::npos);
    EXPECT_FALSE(fs::exists(data / "zemo.json"));  // it wrote nothing
    // The refused game must not have taken or released the first game's lock.
    EXPECT_EQ(running.state(), platform::DataFolderLock::State::held);
  }
  // With the folder free, the game runs.
  EXPECT_EQ(runGame(script, data).code, 0);
  EXPECT_TRUE(fs::exists(data / "zemo.json"));
}

}  // namespace

// ---- the writer and the reader share one table ------------------------------

namespace {

// Every value worth trying on a key: the ends of its range, one past each,
// the ends of 64 bits, and values of the wrong type.
std::vector<json> extremesOf(const KeyTable::Rule& rule) {
  std::vector<json> values = {rule.min,     rule.max, INT64_MIN,    INT64_MAX,
                              json("lots"), 2.5,      json::array()};
  // The guards keep the step past the end from overflowing. For a range of 0 to 4, this line and
  // the next add -1 and 5.
  if (rule.min > INT64_MIN) values.push_back(rule.min - 1);
  if (rule.max < INT64_MAX) values.push_back(rule.max + 1);
  for (std::int64_t n : rule.only) values.push_back(n);
  if (rule.kind == KeyTable::Rule::list) values.push_back(rule.widest);
  return values;
}

// Ties a store name to its key table and to the check that a start runs on it, so the tests below
// can treat the three stores alike.
struct Table {
  const char* store;
  const KeyTable& keys;
  std::function<void(Store&)> check;
};

std::vector<Table> tables() {
  // The hero check needs a save store as well as hero stores. Here the one store is passed in both
  // roles.
  return {
      {"zemo", SaveData::saveKeys(), [](Store& s) { SaveData::checkSaveStore(s); }},
      {"zemoyusha1", SaveData::heroKeys(), [](Store& s) { SaveData::checkHeroStores(s, {&s}); }},
      {"zemostage", SaveData::stageKeys(), [](Store& s) { SaveData::checkStageStore(s); }},
  };
}

}  // namespace

// Whatever the game writes to a key, the next start reads back as it was
// held, and its checks change nothing: a clock before 1970 stamps 0, not a
// negative time the next start would refuse.
TEST_F(SaveDataTest, EveryKeyReadsBackAsWrittenAtItsExtremes) {
  platform::Log::setConsoleLevel(platform::Log::Level::Error);
  for (const Table& t : tables()) {
    for (const KeyTable::Entry& e : t.keys.entries()) {
      for (const json& value : extremesOf(e.rule)) {
        SCOPED_TRACE(std::string(t.store) + " " + e.key + " " + value.dump());
        TempDir d;
        Store written(t.store, d.path());
        // Running the check first fills in and settles the store, so the comparison further down
        // is about the one key set next.
        t.check(written);
        written.set(e.key, value);
        ASSERT_TRUE(written.flush());
        Store reread(t.store, d.path());
        t.check(reread);
        // Compared with what the store held after set, not with the raw value: set may already
        // have brought it into range, and the next start must then agree.
        EXPECT_EQ(reread.data(), written.data());
        EXPECT_FALSE(reread.dirty()) << "the next start changed what the game wrote";
      }
    }
  }
}

TEST(SaveDataInGame, AClockBefore1970StampsTheSaveWithNoTimeAtAll) {
  Harness h;
  // Winds the clock back to the epoch and 3597 seconds further. An hour before midnight would be
  // -3600, so three seconds past 23:00 gives -3597.
  h.clock().skipWall(-h.clock().epochSeconds() - 3597);  // 1969-12-31 23:00:03
  ASSERT_EQ(h.clock().epochSeconds(), -3597);
  h.start();
  h.settle();
  h.main().lifecycle().onDeactivate();
  // Read as plain JSON, not through a Store, so that no repair at load can hide a negative stamp
  // in the file.
  const json stored = json::parse(TempDir::readFile(h.dataDir() / "zemo.json"));
  EXPECT_EQ(stored.at("lastAppData"), 0);
}

// A save at the size cap, padded with keys that are none of the game's, stays
// readable however the game's own keys grow: the padding goes at load.
TEST(SaveDataInGame, ASaveAtTheSizeCapIsStillReadAfterTheGameWritesMore) {
  TempDir d;
  json save = firstRunSave();
  save["point"] = 1630;
  save["pad"] = "";
  // The size with an empty pad, plus 1 for the newline written after it. Each x then adds one
  // byte, so the file comes out at exactly kMaxBytes.
  const std::size_t bare = Store::serialize(save).size() + 1;
  save["pad"] = std::string(Store::kMaxBytes - bare, 'x');
  TempDir::writeFile(d.path() / "zemo.json", Store::serialize(save) + "\n");
  ASSERT_EQ(fs::file_size(d.path() / "zemo.json"), Store::kMaxBytes);

  platform::Log::setConsoleLevel(platform::Log::Level::Error);
  {
    GameState state(std::make_shared<platform::FileMedium>(d.path()));
    state.open();
    EXPECT_EQ(state.save().getInt("point"), 1630);
    // Fills the game's own keys until the save would pass the cap if the padding were still there.
    for (int n = 1; n < Limits::zemoMax; ++n) state.save().set(SaveKeys::takara(n), 1);
    state.save().set(SaveKeys::lastAppData, std::int64_t{1} << 40);
    state.flush();
  }
  GameState again(std::make_shared<platform::FileMedium>(d.path()));
  again.open();
  EXPECT_EQ(again.save().getInt("point"), 1630);
  EXPECT_EQ(again.save().getInt("takara9"), 1);
  // Without a file in the folder the loop below would pass without checking anything.
  EXPECT_TRUE(fs::directory_iterator(d.path()) != fs::directory_iterator());
  for (const auto& f : fs::directory_iterator(d.path())) {
    EXPECT_EQ(f.path().filename().string().find("broken"), std::string::npos) << f.path();
  }
}

// The longest store the tables allow is far inside the cap, so the game's own
// keys can never make a store the next start refuses.
TEST_F(SaveDataTest, TheWidestStoreOfEachTableFitsTheCap) {
  for (const Table& t : tables()) {
    SCOPED_TRACE(t.store);
    json widest = json::object();
    for (const KeyTable::Entry& e : t.keys.entries()) {
      const KeyTable::Rule& r = e.rule;
      // Picks the longer text for each key. A negative lower end is taken for its sign and digits,
      // otherwise the upper end: a range of 0 to 129 gives "129".
      widest[e.key] = r.kind == KeyTable::Rule::list ? r.widest : json(r.min < 0 ? r.min : r.max);
    }
    EXPECT_LE(Store::serialize(widest).size(), t.keys.widestText());
    // Leaves room for new keys: a table may grow to several times its size before its store nears
    // the cap.
    EXPECT_LT(t.keys.widestText(), Store::kMaxBytes / 8);
  }
}

// ---- saving that fails is told ---------------------------------------------------

// A data folder that is a file: the player is told on screen, once, where the
// game cannot save; play goes on. Likewise with the stores written on the
// writer thread, where the failure is known a tick later at the latest.
TEST(SaveDataInGame, SavingThatFailsIsToldOnScreenOnce) {
  for (const bool background : {false, true}) {
    SCOPED_TRACE(background);
    TempDir d;
    const fs::path file = d.path() / "data";
    // A plain file sits where the folder should be, so no store can be written below it.
    TempDir::writeFile(file, "not a folder");
    platform::Log::setConsoleLevel(platform::Log::Level::Error);
    Harness h;
    h.writeInBackground = background;
    h.startIn(file);
    h.tick();
    // With the writer thread the failure may be known one tick later, so one more tick is allowed,
    // and no more.
    if (background && !h.find("saveNotice")) h.tick();
    auto* notice = h.find("saveNotice");
    ASSERT_NE(notice, nullptr);
    const auto* text = dynamic_cast<platform::TextField*>(
        notice->isContainer() ? static_cast<platform::Container*>(notice)->child("msg_txt")
                              : nullptr);
    ASSERT_NE(text, nullptr);
    EXPECT_NE(text->text().find("保存できません"), std::string::npos) << text->text();
    // The message has to name the place, so that the player can tell which folder is meant.
    EXPECT_NE(text->text().find(file.string()), std::string::npos) << text->text();
    // After its full display time the notice must remove itself from the stage.
    h.tick(SaveNotice::kShowTicks);
    EXPECT_EQ(h.find("saveNotice"), nullptr);
    h.settle();
    h.tick(200);  // every flush fails again, and is not told again
    EXPECT_EQ(h.find("saveNotice"), nullptr);
  }
}

// A data folder whose lock cannot be taken is not written to, and the game
// says so on screen rather than play beside another game unlocked.
TEST(SaveDataInGame, AFolderThatCannotBeLockedIsNotWrittenAndSaysSo) {
  TempDir d;
  const fs::path data = d.path() / "data";
  fs::create_directories(data / "lock");  // a folder where the lock file goes
  const fs::path script = d.path() / "look.txt";
  // The script prints the text of the notice and quits, so the run gives exactly one line of
  // output.
  TempDir::writeFile(script, "wait 3\nprint element saveNotice.msg_txt\nquit\n");
  const GameRun run = runGame(script, data);
  // Unlike a folder held by another game, which ends the run with code 5, a lock that cannot be
  // made lets the game run and end normally.
  EXPECT_EQ(run.code, 0);
  ASSERT_EQ(run.lines.size(), 1u);
  EXPECT_NE(run.lines[0].find("保存されません"), std::string::npos) << run.lines[0];
  EXPECT_FALSE(fs::exists(data / "zemo.json"));
}
