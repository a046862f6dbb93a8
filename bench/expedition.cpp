// A whole seeded level-10 expedition of four heroes at high speed, through
// the rules alone and with the real persistence on in-memory stores. The
// counter x_real_time is how many seconds of play (24 ticks each) pass per
// second of the machine, so "917k/s" reads 917,000 times faster than real
// time; the label gives the figure each must reach.
#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <memory>

#include "common/GameRandom.h"
#include "data/Main2.h"
#include "data/Pro.h"
#include "expedition/model/Expedition.h"
#include "platform/store/MemoryMedium.h"
#include "platform/store/Store.h"
#include "state/ExpeditionSave.h"
#include "state/SaveData.h"

namespace {

const GameTables& tables() {
  static const GameTables t =
      Main2::loadTables(std::filesystem::path(ZEMO_SOURCE_ASSETS) / "master");
  return t;
}

// Four heroes strong enough to walk all ten floors of level 10.
ExpeditionRecord party() {
  ExpeditionRecord s;
  s.purse.yushaNum = 4;
  s.purse.now_stage = 10;
  s.purse.boken_sokudo = 1;
  s.purse.day = 5;
  for (int n = 1; n <= 4; ++n) {
    s.heroes[n].murabitoNo = n;
    s.heroes[n].murabitoLv = 50;
    s.heroes[n].soubiNo = 30;
    s.heroes[n].soubiRank = 20;
  }
  return s;
}

// Plays to the end, handing each tick's and command's writes to `save` when
// there is one.
long long playToEnd(Expedition& e, ExpeditionSave* save = nullptr) {
  long long ticks = 0;
  while (e.phase() != Expedition::ended && e.phase() != Expedition::toCastle) {
    e.tick();
    if (save != nullptr) save->write(e.writes());
    ++ticks;
    if (e.takaraStat() == 3) {
      e.treasureOk();
      if (save != nullptr) save->write(e.writes());
    }
  }
  return ticks;
}

void BM_ExpeditionRulesAlone(benchmark::State& state) {
  const ExpeditionRecord stored = party();
  long long ticks = 0;
  std::uint32_t seed = 1;
  for (auto _ : state) {
    GameRandom random(seed++);
    Expedition e(tables(), random, Expedition::withoutStores);
    e.build(stored, 10);
    ticks += playToEnd(e);
  }
  state.counters["ticks_per_run"] = static_cast<double>(ticks) / state.iterations();
  state.counters["x_real_time"] = benchmark::Counter(ticks / 24.0, benchmark::Counter::kIsRate);
  state.SetLabel("target x_real_time 500k");
}
BENCHMARK(BM_ExpeditionRulesAlone)->Unit(benchmark::kMillisecond);

void BM_ExpeditionWithStoresInMemory(benchmark::State& state) {
  long long ticks = 0;
  std::uint32_t seed = 1;
  for (auto _ : state) {
    state.PauseTiming();
    auto medium = std::make_shared<platform::MemoryMedium>();
    std::array<std::unique_ptr<platform::Store>, 6> stores;
    for (std::size_t i = 0; i < stores.size(); ++i) {
      stores[i] = std::make_unique<platform::Store>(SaveData::storeNames[i], medium);
    }
    SaveData::writeFirstRunDefaults(*stores[0]);
    const ExpeditionRecord s = party();
    stores[0]->set("yushaNum", 4);
    stores[0]->set("now_stage", 10);
    stores[0]->set("boken_sokudo", 1);
    for (int n = 1; n <= 4; ++n) {
      stores[n]->set("murabitoNo", n);
      stores[n]->set("murabitoLv", s.heroes[n].murabitoLv);
      stores[n]->set("soubiNo", s.heroes[n].soubiNo);
      stores[n]->set("soubiRank", s.heroes[n].soubiRank);
      stores[n]->flush();
    }
    stores[0]->flush();
    ExpeditionSave save(
        *stores[0], {nullptr, stores[1].get(), stores[2].get(), stores[3].get(), stores[4].get()},
        *stores[5]);
    GameRandom random(seed++);
    Expedition e(tables(), random, Expedition::withStores);
    state.ResumeTiming();
    e.build(save.read(), 10);
    save.write(e.writes());
    ticks += playToEnd(e, &save);
  }
  state.counters["ticks_per_run"] = static_cast<double>(ticks) / state.iterations();
  state.counters["x_real_time"] = benchmark::Counter(ticks / 24.0, benchmark::Counter::kIsRate);
  state.SetLabel("target x_real_time 50k");
}
BENCHMARK(BM_ExpeditionWithStoresInMemory)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
