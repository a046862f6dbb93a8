#include <benchmark/benchmark.h>

#include "BusyScreen.h"

// One drawn frame of the expedition screen at its busiest: four heroes fighting
// on screen, pop-up numbers showing and the floor column mid-glide.
static void BM_ExpeditionFrame(benchmark::State& state) {
  BusyScreen s(Stores::inMemory);
  auto& column = *s.main->bokenScene()->list_all_d;
  s.backend->present(s.stage);
  for (auto _ : state) {
    column.loopMovementY = 12;
    column.scr_loop();
    s.backend->present(s.stage);
  }
  state.counters["all_four_fighting"] = s.allFighting() ? 1 : 0;
  state.counters["pop_ups"] = BusyScreen::popUpShowing(s.stage) ? 1 : 0;
}
BENCHMARK(BM_ExpeditionFrame)->Unit(benchmark::kMillisecond);

// One tick of the whole screen, nothing drawn, with the stores in memory: the
// screen's own work and the rules with their save writes, without the disk.
static void BM_ExpeditionTick(benchmark::State& state) {
  BusyScreen s(Stores::inMemory);
  for (auto _ : state) s.tick();
}
BENCHMARK(BM_ExpeditionTick)->Unit(benchmark::kMicrosecond)->Iterations(1500);

// The same on the game's fsync'd store files: about one tick in five flushes a
// store, and each flush waits for the disk.
static void BM_ExpeditionTickStoresOnDisk(benchmark::State& state) {
  BusyScreen s(Stores::onDisk);
  for (auto _ : state) s.tick();
}
BENCHMARK(BM_ExpeditionTickStoresOnDisk)->Unit(benchmark::kMicrosecond)->Iterations(1500);

// What the keyboard focus adds to each tick while its ring shows: finding the
// busy screen's focusable buttons (a hit test at each one's centre) and
// keeping the focus on one of them.
static void BM_ExpeditionFocusRefresh(benchmark::State& state) {
  BusyScreen s(Stores::inMemory);
  s.stage.focus().act(platform::KeyAction::Next);
  for (auto _ : state) s.stage.focus().refresh();
  state.counters["controls"] = static_cast<double>(s.stage.focus().controls().size());
}
BENCHMARK(BM_ExpeditionFocusRefresh)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
