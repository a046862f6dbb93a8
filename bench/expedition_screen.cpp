#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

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
// store. Argument 0 writes them on the main thread, each flush waiting for the
// disk; 1 on the writer thread, as the game ships. Each tick is timed on the
// wall clock; between two ticks the game has a frame (41.7 ms at 24 fps) in
// which the writer works, here the time it takes, untimed (disk_us: its
// mean, which must stay well inside a frame for a tick never to wait).
static void BM_ExpeditionTickStoresOnDisk(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const bool background = state.range(0) == 1;
  BusyScreen s(background ? Stores::onDiskInBackground : Stores::onDisk);
  std::vector<double> tickUs;
  double diskUs = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    s.tick();
    tickUs.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    state.PauseTiming();
    const auto w0 = Clock::now();
    s.main->state().waitForWrites();
    diskUs += std::chrono::duration<double, std::micro>(Clock::now() - w0).count();
    state.ResumeTiming();
  }
  std::sort(tickUs.begin(), tickUs.end());
  const double median = tickUs[tickUs.size() / 2];
  state.counters["median_us"] = median;
  state.counters["p90_us"] = tickUs[tickUs.size() * 9 / 10];
  state.counters["max_us"] = tickUs.back();
  state.counters["disk_us"] = diskUs / static_cast<double>(tickUs.size());
  double mean = 0;
  for (double t : tickUs) mean += t / static_cast<double>(tickUs.size());
  state.counters["mean_us"] = mean;
  // The main-thread variant runs first; its mean goes beside the goal's row.
  static double mainThreadMean = 0;
  if (!background) mainThreadMean = mean;
  if (background) {
    std::printf(
        "goal | expedition-screen tick on fsync'd files, wall | %.2f us median (mean %.1f, "
        "p90 %.1f; writes on the main thread: mean %.0f) | <= 5 us median | %s\n",
        median, mean, tickUs[tickUs.size() * 9 / 10], mainThreadMean,
        median <= 5 ? "met" : "missed");
    std::fflush(stdout);
  }
}
BENCHMARK(BM_ExpeditionTickStoresOnDisk)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1500);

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
