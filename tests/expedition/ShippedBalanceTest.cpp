// The shipped master content against the game's own expedition rules: what a
// new game can send out clears level 1, and does not clear level 2.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "ExpeditionFixture.h"
#include "expedition/model/Expedition.h"

namespace {

// A new game owns four pieces of design 1 at rank 0 and no gold, so its heroes
// are four villagers of castle rank 1 (levels 1 to 5) wearing them.
Expedition::Result startingHeroes(const std::array<int, 4>& villagerLevels, int level,
                                  std::uint32_t seed) {
  std::vector<HeroSetup> heroes;
  for (int lv : villagerLevels) heroes.push_back({lv, 1, 0});
  ExpeditionRun run(seed);
  run.build(newParty(heroes, level), level);
  for (int t = 0; t < 20000 && run.e.phase() != Expedition::ended; ++t) {
    run.tick();
    if (run.e.takaraStat() == 3) run.keep(run.e.treasureOk());
  }
  return run.e.result();
}

TEST(ShippedBalanceTest, TheFourStartingHeroesClearLevelOne) {
  // The weakest villagers the castle can send, a mix, and the strongest.
  const std::array<std::array<int, 4>, 3> parties = {{{1, 1, 1, 1}, {2, 5, 1, 3}, {5, 5, 5, 5}}};
  for (const auto& levels : parties) {
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
      const Expedition::Result r = startingHeroes(levels, 1, seed);
      EXPECT_EQ(r.ending, Expedition::cleared)
          << "villager levels " << levels[0] << levels[1] << levels[2] << levels[3] << ", seed "
          << seed << ": reached floor " << r.toutatuZemoNo;
    }
  }
}

TEST(ShippedBalanceTest, TheStartingHeroesAreNotEnoughForLevelTwo) {
  for (std::uint32_t seed = 1; seed <= 4; ++seed) {
    EXPECT_EQ(startingHeroes({5, 5, 5, 5}, 2, seed).ending, Expedition::lost) << seed;
  }
}

}  // namespace
