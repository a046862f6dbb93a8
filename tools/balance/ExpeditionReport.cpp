#include "ExpeditionReport.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>

#include "MasterDesign.h"
#include "common/GameRandom.h"

Expedition::Result ExpeditionReport::playOne(const Party& party, std::uint32_t seed) const {
  Expedition::Stored s;
  s.purse.yushaNum = party.heroes;
  s.purse.now_stage = party.level;
  s.purse.boken_sokudo = 1;
  s.purse.day = 5;
  // The newest level pays its treasure; the report counts the monsters' gold.
  s.purse.takara.fill(1);
  for (int n = 1; n <= party.heroes; ++n) {
    s.heroes[n].murabitoNo = n;
    s.heroes[n].murabitoLv = party.murabitoLv;
    s.heroes[n].soubiNo = party.soubiNo;
    s.heroes[n].soubiRank = party.soubiRank;
  }
  GameRandom random(seed);
  Expedition e(tables, random, nullptr);
  e.build(s, party.level);
  // A fight neither side can win runs until the player stops it: a run that
  // has not ended after an hour of play is stopped.
  const long long limit = 24LL * 3600;
  while (e.phase() != Expedition::ended && e.phase() != Expedition::toCastle) {
    e.tick();
    if (e.takaraStat() == 3) e.treasureOk();
    if (e.ticks() >= limit && e.phase() == Expedition::running) {
      e.stop();
      e.stopOk();
    }
  }
  return e.result();
}

std::vector<ExpeditionReport::Outcome> ExpeditionReport::play(const std::vector<Party>& parties,
                                                              int runs) const {
  std::vector<Outcome> out(parties.size());
  std::atomic<std::size_t> next{0};
  auto worker = [&] {
    for (std::size_t i = next++; i < parties.size(); i = next++) {
      Outcome& o = out[i];
      for (int r = 0; r < runs; ++r) {
        const Expedition::Result res = playOne(parties[i], 1000003u * (r + 1));
        ++o.runs;
        o.cleared += res.ending == Expedition::cleared ? 1 : 0;
        o.floors += res.toutatuZemoNo;
        o.gold += res.kakutokuPoint;
        for (int s = 1; s <= 3; ++s) o.stones[s] += res.kakutokuIshi[s];
        for (int n = 1; n <= 2; ++n) o.items[n] += res.kakutokuItem[n];
      }
      o.floors /= runs;
      o.gold /= runs;
      for (double& v : o.stones) v /= runs;
      for (double& v : o.items) v /= runs;
    }
  };
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  std::vector<std::thread> threads;
  for (unsigned t = 0; t < cores; ++t) threads.emplace_back(worker);
  for (std::thread& t : threads) t.join();
  return out;
}

void ExpeditionReport::printTiers(int runs) const {
  std::vector<Party> parties;
  const int ranks[] = {0, 10, 30, 60};
  for (int level = 1; level <= 10; ++level) {
    const auto [lo, hi] = MasterDesign::villagerLevels(level);
    for (int kind = 3 * level - 2; kind <= 3 * level; ++kind) {
      for (int rank : ranks) parties.push_back({level, kind, rank, (lo + hi) / 2, 4});
    }
  }
  const std::vector<Outcome> out = play(parties, runs);
  std::printf(
      "== Expeditions played by the game's rules: four heroes of each level's own designs, "
      "villager "
      "level the middle of castle rank = level, %d seeded runs each\n",
      runs);
  std::printf(
      "   level kind rank  strength  cleared  floors     gold  stones b/s/g        items h/s\n");
  for (std::size_t i = 0; i < parties.size(); ++i) {
    const Party& p = parties[i];
    const Outcome& o = out[i];
    const int strength =
        tables.soubiHPArray[p.soubiNo][p.soubiRank] + tables.murabitoHPArray[p.murabitoLv];
    std::printf("   L%-3d  %4d %4d  %8d  %6.1f%%  %6.2f  %7.0f  %5.1f/%5.1f/%5.1f  %4.2f/%4.2f\n",
                p.level, p.soubiNo, p.soubiRank, strength, 100.0 * o.cleared / o.runs, o.floors,
                o.gold, o.stones[1], o.stones[2], o.stones[3], o.items[1], o.items[2]);
  }
}
