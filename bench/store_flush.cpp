// Cost of writing stores to disk, fsync of the file and its folder included:
// the save store as the first run writes it, then stores of growing size so
// the growth with the number of keys shows (and reopening them, which parses).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/store/Store.h"
#include "state/SaveData.h"

namespace {

namespace fs = std::filesystem;

// A scratch folder on the same disk as the real data would be (the system
// temporary folder), removed at the end of the benchmark.
class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = (fs::temp_directory_path() / "zemo-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~ScratchDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Keys shaped like the floor store's: "3-item2No" and friends, small numbers.
void fillKeys(platform::Store& store, int count) {
  for (int i = 0; i < count; ++i)
    store.set(std::to_string(i) + "-item" + std::to_string(i % 4) + "No", i % 13);
}

void BM_FlushFirstRunSave(benchmark::State& state) {
  ScratchDir dir;
  platform::Store so(SaveData::saveStoreName, dir.path());
  if (!SaveData::writeFirstRunDefaults(so)) state.SkipWithError("flush failed");
  for (auto _ : state) {
    if (!so.flush()) state.SkipWithError("flush failed");
  }
  state.counters["bytes"] = static_cast<double>(fs::file_size(so.path()));
}
BENCHMARK(BM_FlushFirstRunSave)->Unit(benchmark::kMicrosecond);

void BM_FlushKeys(benchmark::State& state) {
  ScratchDir dir;
  platform::Store store("zemostage", dir.path());
  fillKeys(store, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    if (!store.flush()) state.SkipWithError("flush failed");
  }
  state.SetComplexityN(state.range(0));
  state.counters["bytes"] = static_cast<double>(fs::file_size(store.path()));
}
BENCHMARK(BM_FlushKeys)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(40000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

void BM_OpenKeys(benchmark::State& state) {
  ScratchDir dir;
  {
    platform::Store store("zemostage", dir.path());
    fillKeys(store, static_cast<int>(state.range(0)));
    if (!store.flush()) state.SkipWithError("flush failed");
  }
  for (auto _ : state) {
    platform::Store reopened("zemostage", dir.path());
    benchmark::DoNotOptimize(reopened.data().size());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_OpenKeys)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(40000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
