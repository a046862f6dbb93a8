/*
 * Plays whole games with a fixed spending policy and reports how many reach the all-clear. Each
 * round of play spends stones, then gold, sends a party out through the real Expedition, and takes
 * the purse back as the start of the next round. The order of spending matters: the price of a
 * piece follows from the design and rank just paid for, and the castle is raised only if that
 * price can still be met four times. Games share nothing but the tables, so printReport runs them
 * on several threads.
 */
#include "GreedyPlayer.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>
#include <utility>

#include "MasterDesign.h"
#include "common/GameRandom.h"
#include "data/Pro.h"
#include "expedition/model/Expedition.h"

namespace {

constexpr int maxPoint = 999999;

struct Piece {
  int kind = 0, rank = 0;
};

}  // namespace

GreedyPlayer::Outcome GreedyPlayer::play(std::uint32_t seed, int maxExpeditions) const {
  Pro pro;
  GameRandom random(seed);
  PurseRecord purse;
  purse.now_stage = 1;
  purse.day = 5;
  int shiroRank = 1;
  std::array<int, 31> unlocked{};
  std::array<int, 31> shopRank{};
  unlocked[1] = unlocked[2] = 1;
  // A new game owns four pieces of design 1. They all go out with the first party, so from then on
  // each round starts with none and must buy its own.
  std::vector<Piece> owned(4, Piece{1, 0});
  int lossesOnNewest = 0;
  Outcome out;

  // Rank 0 holds the price of unlocking a design, rank r the price of going from r - 1 to r.
  auto stones = [&](int kind, int rank) { return tables.soubiIshiArray[kind][rank]; };
  auto canPay = [&](const std::array<int, 4>& cost) {
    return purse.ishi[1] >= cost[1] && purse.ishi[2] >= cost[2] && purse.ishi[3] >= cost[3];
  };
  auto pay = [&](const std::array<int, 4>& cost) {
    for (int s = 1; s <= 3; ++s) purse.ishi[s] -= cost[s];
  };

  while (out.expeditions < maxExpeditions && purse.allClear == 0) {
    const int available = pro.getResipi(purse.now_stage);
    // Searches from the newest design down and unlocks at most one a round, so an older design is
    // paid for only when no newer locked one can be.
    for (int k = available; k >= 1; --k) {
      if (unlocked[k] == 0 && canPay(stones(k, 0))) {
        pay(stones(k, 0));
        unlocked[k] = 1;
        break;
      }
    }
    // The highest unlocked number wins, whatever ranks the designs have reached; gaps of locked
    // designs are passed over.
    int best = 1;
    for (int k = 1; k <= available; ++k) {
      if (unlocked[k] == 1) best = k;
    }
    // Design 1 is never ranked up: it stays free, so a hero can always be made.
    while (best != 1 && shopRank[best] < 60 && canPay(stones(best, shopRank[best] + 1))) {
      pay(stones(best, shopRank[best] + 1));
      ++shopRank[best];
    }
    const int price = tables.soubiMoneyArray[best][shopRank[best]];
    // With a castle price of 1000 and pieces at 50, the castle is raised from 1200 gold on, which
    // leaves 200 for four pieces.
    while (shiroRank < 10 && purse.point >= tables.shiroMoneyArray[shiroRank + 1] + 4 * price) {
      purse.point -= tables.shiroMoneyArray[shiroRank + 1];
      ++shiroRank;
    }
    while (owned.size() < 4 && purse.point >= price) {
      purse.point -= price;
      owned.push_back({best, shopRank[best]});
    }
    if (owned.empty()) {
      // Not even the cheapest piece: see whether any design is affordable.
      int cheapest = -1;
      for (int k = 1; k <= available; ++k) {
        if (unlocked[k] == 1 && purse.point >= tables.soubiMoneyArray[k][shopRank[k]]) cheapest = k;
      }
      if (cheapest < 0) {
        out.stuck = true;
        break;
      }
      purse.point -= tables.soubiMoneyArray[cheapest][shopRank[cheapest]];
      owned.push_back({cheapest, shopRank[cheapest]});
    }

    // The four strongest pieces go to the villagers who come to the king.
    std::sort(owned.begin(), owned.end(), [&](const Piece& a, const Piece& b) {
      return tables.soubiHPArray[a.kind][a.rank] > tables.soubiHPArray[b.kind][b.rank];
    });
    ExpeditionRecord stored;
    const int heroes = std::min<int>(4, static_cast<int>(owned.size()));
    const auto [lo, hi] = MasterDesign::villagerLevels(shiroRank);
    for (int n = 1; n <= heroes; ++n) {
      stored.heroes[n].murabitoNo = n;
      stored.heroes[n].murabitoLv = random.range(lo, hi);
      stored.heroes[n].soubiNo = owned[n - 1].kind;
      stored.heroes[n].soubiRank = owned[n - 1].rank;
    }
    // The pieces sent out are not given back after the expedition, whatever its ending.
    owned.erase(owned.begin(), owned.begin() + heroes);
    stored.purse = purse;
    stored.purse.yushaNum = heroes;
    stored.purse.bokenStat = 0;
    stored.purse.boken_sokudo = 1;
    const bool farm = lossesOnNewest >= 2 && purse.now_stage > 1;
    const int level = farm ? purse.now_stage - 1 : purse.now_stage;
    // After a farming run the newest level is tried again.
    if (farm) lossesOnNewest = 1;

    Expedition e(tables, random, Expedition::withoutStores);
    e.build(stored, level);
    while (e.phase() != Expedition::ended && e.phase() != Expedition::toCastle) {
      e.tick();
      if (e.takaraStat() == 3) e.treasureOk();
      if (e.ticks() >= 24LL * 3600 && e.phase() == Expedition::running) {
        e.stop();
        e.stopOk();
      }
    }
    const bool cleared = e.result().ending == Expedition::cleared;
    // Kept before the purse is replaced, because the expedition may have opened a new level.
    const int before = purse.now_stage;
    purse = e.purse();
    purse.point = std::min(purse.point, maxPoint);
    for (int s = 1; s <= 3; ++s) purse.ishi[s] = std::min(purse.ishi[s], maxPoint);
    ++out.expeditions;
    // A farming run is played below the newest level, so it leaves the count as it is.
    if (level == before) lossesOnNewest = cleared ? 0 : lossesOnNewest + 1;
    if (purse.now_stage != before) lossesOnNewest = 0;
  }
  out.allClear = purse.allClear == 1;
  // The day counter starts at 5, so a game that has just begun counts as day 1.
  out.days = purse.day - 4;
  out.shiroRank = shiroRank;
  out.now_stage = purse.now_stage;
  return out;
}

void GreedyPlayer::printReport(int games, int maxExpeditions) const {
  std::vector<Outcome> out(games);
  std::atomic<int> next{0};
  auto worker = [&] {
    // Each index is handed out once and each thread writes only the slots it drew, so the results
    // need no lock. The seed follows from the index, not from the thread.
    for (int i = next++; i < games; i = next++) out[i] = play(7919u * (i + 1), maxExpeditions);
  };
  std::vector<std::thread> threads;
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  for (unsigned t = 0; t < cores; ++t) threads.emplace_back(worker);
  for (std::thread& t : threads) t.join();

  int cleared = 0, stuck = 0;
  long long days = 0, expeditions = 0;
  int fewest = 1 << 30, most = 0;
  for (const Outcome& o : out) {
    if (o.stuck) ++stuck;
    // A stuck game broke off while allClear was still 0, so no game is counted as both, and the
    // rest printed below cannot fall under zero.
    if (!o.allClear) continue;
    ++cleared;
    days += o.days;
    expeditions += o.expeditions;
    fewest = std::min(fewest, o.expeditions);
    most = std::max(most, o.expeditions);
  }
  std::printf("== A greedy player from a new game to the all-clear, %d seeded games\n", games);
  std::printf(
      "   all-clear in %d games, stuck without a hero in %d, neither after %d expeditions in %d\n",
      cleared, stuck, maxExpeditions, games - cleared - stuck);
  if (cleared > 0) {
    std::printf(
        "   expeditions: mean %.1f, fewest %d, most %d; days shown at the all-clear: mean %.1f\n",
        static_cast<double>(expeditions) / cleared, fewest, most,
        static_cast<double>(days) / cleared);
  }
  // Only the first unfinished game, in seed order, is shown as an example.
  for (const Outcome& o : out) {
    if (o.allClear) continue;
    std::printf(
        "   a game that did not finish: %s after %d expeditions, castle rank %d, level %d open\n",
        o.stuck ? "stuck" : "still playing", o.expeditions, o.shiroRank, o.now_stage);
    break;
  }
}
