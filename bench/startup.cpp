#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "FirstTitleFrame.h"
#include "ResidentMemory.h"
#include "platform/log/Log.h"

namespace fs = std::filesystem;

// From nothing to the first drawn frame of the title, headless, on a fresh
// data directory, started as the headless game starts (FirstTitleFrame):
// the library read on its loader thread, the sound files checked (a headless
// run has no sound device), the network with the local promotion server,
// stores with their first-run writes (on the writer thread, as the game
// writes them), the switch up to the title's frame.
// Argument 1 opens a (silent) sound device as a desktop window run does:
// the mixer's worker decodes the effects meanwhile, the music waits for its
// first play.
static void BM_StartUpToFirstTitleFrame(benchmark::State& state) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  platform::Log::setConsoleLevel(platform::Log::Level::Error);
  double rss = 0;
  int run = 0;
  for (auto _ : state) {
    const fs::path data = fs::temp_directory_path() / ("zemo-bench-" + std::to_string(::getpid()) +
                                                       "-" + std::to_string(run++));
    fs::remove_all(data);
    {
      FirstTitleFrame game(data, false, state.range(0) == 0);
      rss = residentMegabytes();
      state.PauseTiming();
    }
    fs::remove_all(data);
    state.ResumeTiming();
  }
  state.counters["rss_MB"] = rss;
}
BENCHMARK(BM_StartUpToFirstTitleFrame)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

BENCHMARK_MAIN();
