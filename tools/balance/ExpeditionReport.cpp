/*
 * Plays batches of seeded expeditions and turns them into mean takings, clear rates and the
 * strength a level needs. One expedition is run to its end by playOne; play spreads many of them
 * over threads and averages them, clearRate feeds play a made-up set of tables, and neededStrength
 * searches over clearRate. A run's seed depends on its number alone, so parties are compared on
 * equal seeds and a repeated call uses the same ones. The tables are held by reference and read by
 * several threads, so they must stay alive and unchanged during a call.
 */
#include "ExpeditionReport.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>

#include "MasterDesign.h"
#include "common/GameRandom.h"
#include "expedition/model/FightRule.h"

// One generator first draws the villager levels and then goes to the expedition, so an extra draw
// before build shifts all that follows for that seed. Heroes fill slots 1 to party.heroes; slot 0
// is left alone.
Expedition::Result ExpeditionReport::playOne(const Party& party, std::uint32_t seed) const {
  ExpeditionRecord s;
  s.purse.yushaNum = party.heroes;
  s.purse.now_stage = party.level;
  s.purse.boken_sokudo = 1;
  s.purse.day = 5;
  // The newest level pays its treasure; the report counts the monsters' gold.
  s.purse.takara.fill(1);
  GameRandom random(seed);
  for (int n = 1; n <= party.heroes; ++n) {
    s.heroes[n].murabitoNo = n;
    s.heroes[n].murabitoLv = party.murabitoLvTo > party.murabitoLv
                                 ? random.range(party.murabitoLv, party.murabitoLvTo)
                                 : party.murabitoLv;
    s.heroes[n].soubiNo = party.soubiNo;
    s.heroes[n].soubiRank = party.soubiRank;
  }
  Expedition e(tables, random, Expedition::withoutStores);
  e.build(s, party.level);
  // A fight neither side can win runs until the player stops it: a run that
  // has not ended after an hour of play is stopped.
  const long long limit = 24LL * 3600;
  while (e.phase() != Expedition::ended && e.phase() != Expedition::toCastle) {
    e.tick();
    if (e.takaraStat() == 3) e.treasureOk();
    // The limit is 86400 ticks. The stop is asked for and confirmed at once, and the loop then
    // goes on until the phase itself shows the end.
    if (e.ticks() >= limit && e.phase() == Expedition::running) {
      e.stop();
      e.stopOk();
    }
  }
  return e.result();
}

std::vector<ExpeditionReport::Outcome> ExpeditionReport::play(const std::vector<Party>& parties,
                                                              int runs) const {
  // Every (party, run) pair is one job; each thread sums into its own
  // outcomes, merged at the end, so the result does not depend on the order.
  const long long jobs = static_cast<long long>(parties.size()) * runs;
  std::atomic<long long> next{0};
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  // One row per thread and one cell per party: no two threads write the same Outcome, so the sums
  // need no lock.
  std::vector<std::vector<Outcome>> partial(cores, std::vector<Outcome>(parties.size()));
  auto worker = [&](unsigned t) {
    for (long long j = next++; j < jobs; j = next++) {
      // With 300 runs, job 650 is run 50 of party 2, both counted from 0. Zero runs make zero
      // jobs, so this division is not reached.
      const std::size_t i = static_cast<std::size_t>(j / runs);
      const int r = static_cast<int>(j % runs);
      const Expedition::Result res = playOne(parties[i], 1000003u * (r + 1));
      Outcome& o = partial[t][i];
      ++o.runs;
      o.cleared += res.ending == Expedition::cleared ? 1 : 0;
      o.floors += res.toutatuZemoNo;
      o.gold += res.kakutokuPoint;
      for (int s = 1; s <= 3; ++s) o.stones[s] += res.kakutokuIshi[s];
      for (int n = 1; n <= 2; ++n) o.items[n] += res.kakutokuItem[n];
    }
  };
  std::vector<std::thread> threads;
  for (unsigned t = 0; t < cores; ++t) threads.emplace_back(worker, t);
  for (std::thread& t : threads) t.join();
  std::vector<Outcome> out(parties.size());
  for (std::size_t i = 0; i < parties.size(); ++i) {
    Outcome& o = out[i];
    for (unsigned t = 0; t < cores; ++t) {
      const Outcome& p = partial[t][i];
      o.runs += p.runs;
      o.cleared += p.cleared;
      o.floors += p.floors;
      o.gold += p.gold;
      for (int s = 1; s <= 3; ++s) o.stones[s] += p.stones[s];
      for (int n = 1; n <= 2; ++n) o.items[n] += p.items[n];
    }
    // Skips the division by zero when nothing was played. Below, cleared stays a count while the
    // other sums become means.
    if (o.runs == 0) continue;
    o.floors /= o.runs;
    o.gold /= o.runs;
    for (double& v : o.stones) v /= o.runs;
    for (double& v : o.items) v /= o.runs;
  }
  return out;
}

double ExpeditionReport::clearRate(int level, int strength, int heroes, int runs) const {
  // Heroes of a given strength: villagers of level 1 wearing design 1 at
  // rank 0, whose strength is set to make up the rest. No items lie on the
  // floors (they play no part in a fight the player does not touch).
  GameTables scratch;
  scratch.monsHPArray = tables.monsHPArray;
  scratch.monsPointArray = tables.monsPointArray;
  scratch.murabitoHPArray = tables.murabitoHPArray;
  scratch.soubiHPArray.assign(31, std::vector<int>(61, 0));
  // With a level 1 villager of 20 HP and a strength of 100, the design is given 80, so the two add
  // up to 100 again.
  scratch.soubiHPArray[1][0] = strength - scratch.murabitoHPArray[1];
  scratch.shutugenItemArray.assign(11, std::vector<double>(12, 0));
  // The party's murabitoLvTo stays 0, so no villager level is drawn and each hero has exactly the
  // given strength.
  const Outcome o = ExpeditionReport(scratch).play({{level, 1, 0, 1, heroes}}, runs)[0];
  return static_cast<double>(o.cleared) / runs;
}

// Doubles hi until it passes, then halves the gap. For a need of 100, 64 fails and 128 passes; 96
// fails, 112, 104 and 100 pass, 98 and 99 fail, and 100 is returned. This relies on the clear rate
// not falling as strength grows.
int ExpeditionReport::neededStrength(int level, int heroes, double rate, int runs) const {
  int lo = 1, hi = 1;
  while (clearRate(level, hi, heroes, runs) < rate) {
    lo = hi;
    hi *= 2;
    // The last strength tried is 16777216; if that fails too, -1 tells the caller that none was
    // found.
    if (hi > 1 << 24) return -1;
  }
  // Here lo has failed and hi has passed. If strength 1 passed at once, both are 1 and the loop is
  // skipped.
  while (hi - lo > 1) {
    const int mid = lo + (hi - lo) / 2;
    if (clearRate(level, mid, heroes, runs) >= rate) {
      hi = mid;
    } else {
      lo = mid;
    }
  }
  return hi;
}

long long ExpeditionReport::clearGold(const GameTables& tables, int level) {
  long long gold = 0;
  for (int floor = 1; floor <= 10; ++floor) {
    const int point = tables.monsPointArray[level][floor];
    // Three monsters a floor: two at the plain value, and a third that is the boss on floor 10.
    gold += 2LL * point + (floor == 10 ? FightRule::bossPoint(point) : point);
  }
  return gold;
}

void ExpeditionReport::printTiers(int runs) const {
  std::vector<Party> parties;
  const int ranks[] = {0, 10, 30, 60};
  for (int level = 1; level <= 10; ++level) {
    const auto [lo, hi] = MasterDesign::villagerLevels(level);
    // Each level has three designs of its own: level 4 has kinds 10 to 12. With four ranks each,
    // that makes 120 parties.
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
