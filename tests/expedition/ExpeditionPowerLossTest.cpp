// The power goes at every step of every store write of a seeded expedition: a
// new game starts from what the disk kept (only what was fsynced), resumes and
// plays to the end. What each cut leaves is what the last acknowledged writes
// left, or the write under way; and from there nothing is paid twice, nothing
// won on the disk is lost, and the expedition ends once.
//
// `make test` resumes from a slice of the cuts of one expedition; with
// ZEMO_POWER_LOSS_ALL=1 (`make power-loss`) every cut of every expedition.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ExpeditionPlay.h"
#include "data/Pro.h"
#include "platform/store/PowerLossMedium.h"
#include "state/SaveData.h"

namespace {

using E = ExpeditionEvent;
using Images = platform::MemoryMedium::Images;
using platform::PowerLossMedium;

struct Case {
  const char* name;
  int level;
  std::vector<HeroSetup> party;
  std::uint32_t seed;
  int speed;
  bool inQuickRun;  // resumed from in `make test`
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

bool everyCut() {
  const char* all = std::getenv("ZEMO_POWER_LOSS_ALL");
  return all != nullptr && std::string(all) == "1";
}

// Monsters beaten (floor * 10 + monster, to gold) and places taken (floor *
// 10 + place, to kind), each once; a second time is listed in `twice`.
struct Takings {
  std::map<int, int> beaten, taken;
  std::vector<std::string> twice;

  void add(const std::vector<E>& events) {
    for (const E& ev : events) {
      if (const auto* b = ev.as<E::Beaten>();
          b && !beaten.emplace(b->floor * 10 + b->mons, b->point).second)
        twice.push_back("monster " + std::to_string(b->floor * 10 + b->mons));
      if (const auto* p = ev.as<E::Pickup>();
          p && !taken.emplace(p->floor * 10 + p->place, p->kind).second)
        twice.push_back("place " + std::to_string(p->floor * 10 + p->place));
    }
  }
  long long gold() const {
    long long g = 0;
    for (const auto& [key, gold] : beaten) g += gold;
    return g;
  }
  std::array<int, 4> stones() const {
    std::array<int, 4> s{};
    for (const auto& [key, kind] : taken) {
      if (kind < 3 || kind > 11) continue;
      const auto win = Expedition::stoneOf(kind);
      s[win.stone] += win.amount;
    }
    return s;
  }
};

// A point where the power went: what the disk kept and what had happened.
struct Cut {
  Images disk;
  std::vector<E> events;
};

class ExpeditionPowerLossTest : public testing::TestWithParam<Case> {};

TEST_P(ExpeditionPowerLossTest, EveryCutResumesToASoundEnd) {
  const Case& c = GetParam();
  if (!c.inQuickRun && !everyCut()) GTEST_SKIP() << "ZEMO_POWER_LOSS_ALL=1 resumes from it";

  auto medium = std::make_shared<PowerLossMedium>();
  std::vector<Cut> cuts;  // one for each different disk the cuts leave
  int steps = 0;
  const char* howItEnded = "?";
  ExpeditionRecord before;
  {
    ExpeditionStores st(medium);
    prepareParty(st, c.level, c.speed, c.party);
    before = st.save->read();
    ExpeditionRun run(c.seed, st.save.get());
    std::vector<E> events;
    Images acknowledged = medium->afterPowerLoss();
    bool unacknowledged = false;
    medium->onStep = [&](const std::string& name, PowerLossMedium::Step step) {
      ++steps;
      Images disk = medium->afterPowerLoss();
      // Only the store being written may differ from what was acknowledged,
      // and only once its folder is fsynced, when it is acknowledged itself.
      if (step == PowerLossMedium::Step::folderSynced)
        acknowledged[name] = medium->images().at(name);
      if (disk != acknowledged && !unacknowledged) {
        unacknowledged = true;
        ADD_FAILURE() << "a cut after step " << int(step) << " of a write of " << name
                      << " leaves what no write acknowledged";
      }
      if (!cuts.empty() && cuts.back().disk == disk) return;
      Cut cut{std::move(disk), events};
      cut.events.insert(cut.events.end(), run.e.events().begin(), run.e.events().end());
      cuts.push_back(std::move(cut));
    };
    events = run.written(run.e.build(st.save->read(), c.level));
    ASSERT_TRUE(playToEnd(run, events));
    medium->onStep = nullptr;
    for (const E& ev : events) {
      if (const auto* end = ev.as<E::Ended>())
        howItEnded = end->how == Expedition::cleared ? "cleared" : "not cleared";
    }
  }
  ASSERT_GT(cuts.size(), 20u);
  // In the quick run, every fourth disk and every disk of the level's clear.
  const std::size_t clearFrom = cuts.size() > 40 ? cuts.size() - 40 : 0;
  std::size_t resumed = 0;
  for (std::size_t p = 0; p < cuts.size(); ++p) {
    if (!everyCut() && p % 4 != 0 && p < clearFrom) continue;
    ++resumed;
    SCOPED_TRACE(testing::Message() << c.name << ", power lost with disk " << p + 1 << " of "
                                    << cuts.size() << " (" << steps << " steps)");
    ExpeditionStores st(std::make_shared<platform::MemoryMedium>(cuts[p].disk));
    const ExpeditionRecord atCut = st.save->read();

    // What the first run had won and the disk shows won.
    Takings seen;
    seen.add(cuts[p].events);
    const bool endedOnDisk = atCut.purse.bokenStat == 0 && atCut.purse.day == before.purse.day + 1;
    Takings won;
    for (const auto& [key, gold] : seen.beaten) {
      if (endedOnDisk || atCut.floors[key / 10].monsStat[key % 10] == 1) won.beaten[key] = gold;
    }
    for (const auto& [key, kind] : seen.taken) {
      if (endedOnDisk || atCut.floors[key / 10].itemStat[key % 10] == 9) won.taken[key] = kind;
    }

    ExpeditionRun run(c.seed + 1000, st.save.get());
    std::vector<E> resumedEvents = run.written(run.e.build(atCut, c.level));
    ASSERT_TRUE(playToEnd(run, resumedEvents));
    won.add(resumedEvents);
    EXPECT_TRUE(won.twice.empty()) << "paid twice: " << won.twice.front();

    const ExpeditionRecord after = ExpeditionStores(st.medium).save->read();
    long long gold = won.gold();
    if (c.level < 10 && before.purse.takara[c.level] == 0 && after.purse.takara[c.level] == 1) {
      gold += Pro().getTakaraMoney(c.level);
    }
    EXPECT_EQ(after.purse.point - before.purse.point, gold);
    const auto stones = won.stones();
    for (int s = 1; s <= 3; ++s)
      EXPECT_EQ(after.purse.ishi[s] - before.purse.ishi[s], stones[s]) << "stone " << s;
    EXPECT_EQ(after.purse.bokenStat, 0);
    EXPECT_EQ(after.purse.yushaNum, 0);
    EXPECT_EQ(after.purse.day, before.purse.day + 1);
    // A level opened on the disk stays open; one cleared after the resume opens.
    const bool cleared = std::any_of(resumedEvents.begin(), resumedEvents.end(), [](const E& ev) {
      const auto* end = ev.as<E::Ended>();
      return end && end->how == Expedition::cleared;
    });
    if (c.level < 10 && (atCut.purse.now_stage > c.level || cleared)) {
      EXPECT_EQ(after.purse.now_stage, c.level + 1) << "the next level opens";
    }
    for (int slot = 1; slot <= 4; ++slot) EXPECT_EQ(after.heroes[slot].stat, 0) << slot;
    if (testing::Test::HasFailure()) return;
  }
  std::printf("[ power loss ] %s (%s): %d steps, %zu different disks, %zu resumed\n", c.name,
              howItEnded, steps, cuts.size(), resumed);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, ExpeditionPowerLossTest,
    testing::Values(Case{"newParty", 1, {{1, 1, 0}, {1, 1, 0}, {1, 1, 0}, {1, 1, 0}}, 1, 1, false},
                    Case{"clearsLevelOne", 1, {{12, 2, 8}, {4, 1, 2}, {12, 2, 8}}, 2, 1, true},
                    Case{"levelTwoAtNormalSpeed", 2, {{9, 3, 3}, {9, 3, 3}}, 5, 0, false},
                    Case{"clearsLevelFive",
                         5,
                         {{70, 20, 40}, {70, 20, 40}, {70, 20, 40}, {70, 20, 40}},
                         9,
                         1,
                         false},
                    Case{"lastLevel",
                         10,
                         {{99, 30, 60}, {99, 30, 60}, {99, 30, 60}, {99, 30, 60}},
                         3,
                         1,
                         false}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
