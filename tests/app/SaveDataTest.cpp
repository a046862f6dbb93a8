#include "app/SaveData.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/TempDir.h"

namespace {

using nlohmann::json;
using platform::Store;
using Slot = SaveData::ShojiSoubi;

class SaveDataTest : public ::testing::Test {
 protected:
  // Fills slots 1..n with distinct records (kind k, rank 2k) and empties the rest.
  void fillSlots(Store& so, int n) {
    json list = json::array();
    for (int k = 0; k <= 20; ++k) {
      list.push_back(k >= 1 && k <= n ? json{{"soubiNo", k}, {"soubiRank", 2 * k}}
                                      : json{{"soubiNo", 0}, {"soubiRank", 0}});
    }
    so.set("shojiSoubi", list);
  }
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
  EXPECT_EQ(order.size(), 22u + 90u + 3u);
  EXPECT_EQ(std::set<std::string>(order.begin(), order.end()).size(), order.size());
  EXPECT_EQ(so.data().size(), order.size());

  const Store reopened(SaveData::saveStoreName, dir.path());
  for (const auto& [key, value] : defaults) {
    if (key == "shojiSoubi") continue;
    const int expected = key == "ini" || key == "shiroRank" || key == "now_stage" ? 1
                         : key == "day"                                           ? 5
                         : key == "soubi_kaihou1" || key == "soubi_kaihou2"       ? 1
                                                                                  : 0;
    EXPECT_EQ(reopened.getInt(key), expected) << key;
    EXPECT_TRUE(reopened.get(key).is_number_integer()) << key;
  }

  const json& list = reopened.get("shojiSoubi");
  ASSERT_TRUE(list.is_array());
  EXPECT_EQ(list.size(), 21u);
  EXPECT_EQ(SaveData::shojiSoubiCount(reopened), 4);
  for (int k = 1; k <= 20; ++k) {
    EXPECT_EQ(SaveData::shojiSoubiAt(reopened, k), (k <= 4 ? Slot{1, 0} : Slot{0, 0})) << k;
    EXPECT_EQ(list[k], (json{{"soubiNo", k <= 4 ? 1 : 0}, {"soubiRank", 0}})) << k;
  }
}

TEST_F(SaveDataTest, InsertPutsNewestFirstUntilFull) {
  Store so("zemo", dir.path());
  fillSlots(so, 19);
  ASSERT_TRUE(SaveData::shojiSoubiInsert(so, 30, 60));
  EXPECT_EQ(SaveData::shojiSoubiCount(so), 20);
  EXPECT_EQ(SaveData::shojiSoubiAt(so, 1), (Slot{30, 60}));
  for (int k = 2; k <= 20; ++k)
    EXPECT_EQ(SaveData::shojiSoubiAt(so, k), (Slot{k - 1, 2 * (k - 1)}));
  EXPECT_EQ(Store("zemo", dir.path()).data(), so.data());  // flushed at once

  // Full now: refused, nothing changes in memory or on disk.
  const json before = so.data();
  const std::string fileBefore = TempDir::readFile(so.path());
  EXPECT_FALSE(SaveData::shojiSoubiInsert(so, 5, 5));
  EXPECT_EQ(so.data(), before);
  EXPECT_EQ(TempDir::readFile(so.path()), fileBefore);
}

TEST_F(SaveDataTest, RemoveMovesLaterRecordsUp) {
  Store so("zemo", dir.path());
  fillSlots(so, 20);
  SaveData::shojiSoubiRemove(so, 1);
  EXPECT_EQ(SaveData::shojiSoubiCount(so), 19);
  for (int k = 1; k <= 19; ++k)
    EXPECT_EQ(SaveData::shojiSoubiAt(so, k), (Slot{k + 1, 2 * (k + 1)}));
  EXPECT_EQ(SaveData::shojiSoubiAt(so, 20), (Slot{0, 0}));
  EXPECT_EQ(Store("zemo", dir.path()).data(), so.data());  // flushed at once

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
  for (int k : {0, -1, 21}) SaveData::shojiSoubiRemove(so, k);
  EXPECT_EQ(so.data(), before);
}

TEST_F(SaveDataTest, MalformedListReadsAsEmptySlotsAndIsRepairedOnWrite) {
  const struct {
    const char* what;
    json value;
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
    if (!c.value.is_null()) so.set("shojiSoubi", c.value);
    EXPECT_EQ(SaveData::shojiSoubiCount(so), c.count);
    EXPECT_EQ(SaveData::shojiSoubiAt(so, 1), c.first);
    EXPECT_EQ(SaveData::shojiSoubiAt(so, 25), (Slot{}));

    ASSERT_TRUE(SaveData::shojiSoubiInsert(so, 2, 0));
    EXPECT_EQ(SaveData::shojiSoubiCount(so), c.count + 1);
    EXPECT_EQ(SaveData::shojiSoubiAt(so, 1), (Slot{2, 0}));
    EXPECT_EQ(so.get("shojiSoubi").size(), 21u);
  }
}

}  // namespace
