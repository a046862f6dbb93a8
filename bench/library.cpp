#include <benchmark/benchmark.h>

#include <filesystem>

#include "assembly/GameAssembly.h"
#include "platform/library/Library.h"

namespace fs = std::filesystem;

// The game's whole library as start-up loads it: every layout file parsed
// into symbols, every text file read, every picture the layouts name decoded,
// and every child the code binds checked.
static void BM_LibraryLoad(benchmark::State& state) {
  for (auto _ : state) {
    platform::Library library;
    GameAssembly::loadLibrary(library, ZEMO_SOURCE_ASSETS, ZEMO_GEN_ASSETS);
    benchmark::DoNotOptimize(library.symbolNames().size());
  }
}
BENCHMARK(BM_LibraryLoad)->Unit(benchmark::kMillisecond);

// Making the castle screen's layout once the library is loaded: only the
// parsed definitions are read.
static void BM_CreateCastleLayout(benchmark::State& state) {
  platform::Library library;
  GameAssembly::loadLibrary(library, ZEMO_SOURCE_ASSETS, ZEMO_GEN_ASSETS);
  for (auto _ : state) benchmark::DoNotOptimize(library.create("GameScene"));
}
BENCHMARK(BM_CreateCastleLayout)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
