// For every flush of a seeded expedition, the game is killed there: a new
// game starts from exactly what the disk held at that instant, resumes and
// plays to the end. Whatever the instant, nothing is paid twice, nothing that
// reached the disk is lost, and the expedition ends once.
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ExpeditionPlay.h"
#include "data/Pro.h"
#include "platform/store/MemoryMedium.h"
#include "state/SaveData.h"

namespace {

using E = ExpeditionEvent;
using Images = platform::MemoryMedium::Images;

struct Case {
  const char* name;
  int level;
  std::vector<HeroSetup> party;
  std::uint32_t seed;
  int speed;
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

// What one monster or item place is: floor * 10 + slot.
using Key = int;

struct Takings {
  std::map<Key, int> beaten;  // monster -> gold
  std::map<Key, int> taken;   // place -> kind
};

void collect(const std::vector<E>& events, Takings& t, std::vector<std::string>& twice) {
  for (const E& ev : events) {
    if (const auto* b = ev.as<E::Beaten>();
        b && !t.beaten.emplace(b->floor * 10 + b->mons, b->point).second) {
      twice.push_back("monster " + std::to_string(b->floor * 10 + b->mons));
    }
    if (const auto* p = ev.as<E::Pickup>();
        p && !t.taken.emplace(p->floor * 10 + p->place, p->kind).second) {
      twice.push_back("place " + std::to_string(p->floor * 10 + p->place));
    }
  }
}

std::array<int, 4> stonesOf(const std::map<Key, int>& taken) {
  std::array<int, 4> s{};
  for (const auto& [key, kind] : taken) {
    if (kind >= 3 && kind <= 11)
      s[(kind - 3) / 3 + 1] += std::array<int, 3>{1, 5, 20}[(kind - 3) % 3];
  }
  return s;
}

class ExpeditionCrashTest : public testing::TestWithParam<Case> {};

TEST_P(ExpeditionCrashTest, EveryFlushPointResumesToASoundEnd) {
  const Case& c = GetParam();
  const int money = Pro().getTakaraMoney(c.level);

  // The whole run, keeping the disk as it stood after each flush, and the
  // events up to that flush.
  struct Point {
    Images disk;
    std::vector<E> events;  // everything that had happened when the flush was done
  };
  std::vector<Point> points;
  std::vector<E> eventsA;
  ExpeditionRecord before;
  {
    ExpeditionStores st;
    prepareParty(st, c.level, c.speed, c.party);
    before = st.save->read();
    ExpeditionRun run(c.seed, st.save.get());
    st.onFlush = [&](const std::string&) {
      Point point{st.medium->images(), eventsA};
      point.events.insert(point.events.end(), run.e.events().begin(), run.e.events().end());
      points.push_back(std::move(point));
    };
    eventsA = run.written(run.e.build(st.save->read(), c.level));
    ASSERT_TRUE(playToEnd(run, eventsA));
  }
  ASSERT_GT(points.size(), 20u);

  for (std::size_t p = 0; p < points.size(); ++p) {
    SCOPED_TRACE(testing::Message()
                 << c.name << ", killed after flush " << p + 1 << " of " << points.size());
    ExpeditionStores st(std::make_shared<platform::MemoryMedium>(points[p].disk));
    const ExpeditionRecord atCrash = st.save->read();

    // What the first run had won and marked on the disk when it was killed.
    Takings won;
    std::vector<std::string> twice;
    Takings seenA;
    collect(points[p].events, seenA, twice);
    for (const auto& [key, gold] : seenA.beaten) {
      if (atCrash.floors[key / 10].monsStat[key % 10] == 1) won.beaten.emplace(key, gold);
    }
    for (const auto& [key, kind] : seenA.taken) {
      if (atCrash.floors[key / 10].itemStat[key % 10] == 9) won.taken.emplace(key, kind);
    }
    const bool endedOnDisk =
        atCrash.purse.bokenStat == 0 && atCrash.purse.day == before.purse.day + 1;
    if (endedOnDisk) won = seenA;

    ExpeditionRun run(c.seed + 1000, st.save.get());
    std::vector<E> eventsB = run.written(run.e.build(atCrash, c.level));
    ASSERT_TRUE(playToEnd(run, eventsB));
    // Whatever the instant, the stores left agree with each other.
    EXPECT_NE(run.e.result().ending, Expedition::abandoned);
    Takings wonB;
    collect(eventsB, wonB, twice);
    for (const auto& [key, gold] : wonB.beaten) {
      if (won.beaten.count(key) != 0) twice.push_back("monster " + std::to_string(key));
      won.beaten.emplace(key, gold);
    }
    for (const auto& [key, kind] : wonB.taken) {
      if (won.taken.count(key) != 0) twice.push_back("place " + std::to_string(key));
      won.taken.emplace(key, kind);
    }
    EXPECT_TRUE(twice.empty()) << "paid twice: " << twice.front();

    const ExpeditionRecord after = ExpeditionStores(st.medium).save->read();
    long long gold = 0;
    for (const auto& [key, g] : won.beaten) gold += g;
    if (c.level < 10 && before.purse.takara[c.level] == 0 && after.purse.takara[c.level] == 1) {
      gold += money;
    }
    EXPECT_EQ(after.purse.point - before.purse.point, gold);
    const std::array<int, 4> stones = stonesOf(won.taken);
    for (int s = 1; s <= 3; ++s)
      EXPECT_EQ(after.purse.ishi[s] - before.purse.ishi[s], stones[s]) << s;
    EXPECT_EQ(after.purse.bokenStat, 0);
    EXPECT_EQ(after.purse.yushaNum, 0);
    EXPECT_EQ(after.purse.day, before.purse.day + 1);
    for (int slot = 1; slot <= 4; ++slot) EXPECT_EQ(after.heroes[slot].stat, 0) << slot;
    if (testing::Test::HasFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, ExpeditionCrashTest,
    testing::Values(Case{"newParty", 1, {{1, 1, 0}, {1, 1, 0}, {1, 1, 0}, {1, 1, 0}}, 1, 1},
                    Case{"clearsLevelOne", 1, {{12, 2, 8}, {4, 1, 2}, {12, 2, 8}}, 2, 1},
                    Case{"levelTwoAtNormalSpeed", 2, {{9, 3, 3}, {9, 3, 3}}, 5, 0}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
