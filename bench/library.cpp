#include <benchmark/benchmark.h>

#include <filesystem>

#include <cstdint>
#include <string>
#include <vector>

#include "assembly/GameAssembly.h"
#include "platform/library/Library.h"
#include "platform/library/PngCheck.h"

namespace fs = std::filesystem;

// The game's whole library as start-up loads it: every layout file parsed
// into symbols, every text file read, every picture the layouts name read
// and checked whole (decoded only when first drawn), and every child the
// code binds checked.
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

// The start-up's share of the pictures, apart: reading and checking every
// picture file whole (what the load does for all of them), and decoding the
// four the first title frame draws (the title, its logo, the two halves of the
// loading door), which no order of work at start-up can leave out.
static void BM_CheckEveryPicture(benchmark::State& state) {
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(fs::path(ZEMO_GEN_ASSETS) / "art"))
    if (e.path().extension() == ".png") files.push_back(e.path());
  std::vector<std::uint8_t> bytes;
  for (auto _ : state) {
    for (const auto& f : files)
      if (!platform::PngCheck::read(f, bytes).empty()) state.SkipWithError("a broken picture");
  }
  state.counters["files"] = static_cast<double>(files.size());
}
BENCHMARK(BM_CheckEveryPicture)->Unit(benchmark::kMillisecond);

static void BM_DecodeFirstTitleFramePictures(benchmark::State& state) {
  std::vector<std::vector<std::uint8_t>> files;
  for (const char* name : {"TitleBg", "TitleLogo", "LoadingDoorL", "LoadingDoorR"}) {
    files.emplace_back();
    platform::PngCheck::read(fs::path(ZEMO_GEN_ASSETS) / "art" / (std::string(name) + ".png"),
                             files.back());
  }
  double bytes = 0;
  for (auto _ : state) {
    bytes = 0;
    for (const auto& f : files) {
      int w = 0, h = 0;
      bytes += static_cast<double>(platform::Image::decodePngPixels(f, w, h).size());
    }
  }
  state.counters["rgba_MB"] = bytes / 1e6;
}
BENCHMARK(BM_DecodeFirstTitleFramePictures)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
