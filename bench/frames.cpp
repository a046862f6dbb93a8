#include <benchmark/benchmark.h>

#include "BusyScreen.h"
#include "GoalReporter.h"

// Headless frames of the expedition screen at its busiest, as a player sees
// them: each tick's frame after the one before, only what changed redrawn.
static void BM_BusiestFrameAfterATick(benchmark::State& state) {
  BusyScreen s(Stores::inMemory);
  s.backend->present(s.stage);
  for (auto _ : state) {
    state.PauseTiming();
    s.tick();
    state.ResumeTiming();
    s.backend->present(s.stage);
  }
}
BENCHMARK(BM_BusiestFrameAfterATick)->Unit(benchmark::kMillisecond)->Iterations(1000);

// The same screen drawn again with nothing changed since the last frame.
static void BM_BusiestFrameUnchanged(benchmark::State& state) {
  BusyScreen s(Stores::inMemory);
  s.backend->present(s.stage);
  for (auto _ : state) s.backend->present(s.stage);
}
BENCHMARK(BM_BusiestFrameUnchanged)->Unit(benchmark::kMillisecond);

// The same screen drawn whole, every pixel, as every frame was drawn before
// frames redrew only their changes.
static void BM_BusiestFrameWhole(benchmark::State& state) {
  BusyScreen s(Stores::inMemory);
  s.backend->present(s.stage);
  for (auto _ : state) {
    s.backend->redrawAll();
    s.backend->present(s.stage);
  }
}
BENCHMARK(BM_BusiestFrameWhole)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  GoalReporter report;
  benchmark::RunSpecifiedBenchmarks(&report);
  benchmark::Shutdown();
  const double frame = report.seconds("BM_BusiestFrameAfterATick/iterations:1000");
  const double unchanged = report.seconds("BM_BusiestFrameUnchanged");
  const double whole = report.seconds("BM_BusiestFrameWhole");
  if (frame >= 0)
    printGoal("busiest expedition frame, headless", figure(frame * 1e3, "ms", 3),
              "<= 0.35 ms (the other engine's multi-threaded canvas: not measured)",
              frame * 1e3 <= 0.35);
  if (unchanged >= 0 && whole > 0)
    printGoal("an unchanged frame / a full frame",
              figure(unchanged / whole, "", 4) + " (" + figure(unchanged * 1e6, "us", 1) + " / " +
                  figure(whole * 1e3, "ms", 3) + ")",
              "<= 0.05", unchanged / whole <= 0.05);
  return 0;
}
