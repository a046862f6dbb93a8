// Cost of writing stores to disk, fsync of the file and its folder included:
// the save store as the first run writes it, then stores of growing size so
// the growth with the number of keys shows (and reopening them, which parses),
// and the game's flush through its writer thread against the bare system
// calls.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/store/FileMedium.h"
#include "platform/store/Store.h"
#include "platform/store/StoreSet.h"
#include "platform/store/StoreWriter.h"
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
  std::size_t keys = 0;
  for (auto _ : state) {
    platform::Store reopened("zemostage", dir.path());
    keys = reopened.data().size();
    benchmark::DoNotOptimize(keys);
  }
  // A store the loader refused would open empty and measure nothing.
  if (keys != static_cast<std::size_t>(state.range(0)))
    state.SkipWithError("the store was refused");
  state.counters["keys_read"] = static_cast<double>(keys);
  state.counters["bytes"] = static_cast<double>(fs::file_size(dir.path() / "zemostage.json"));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_OpenKeys)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(40000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

double medianOf(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// What a store's write is at the least: the same bytes to a temporary file,
// fsync, rename over the store's file, fsync of the folder.
bool bareWrite(const fs::path& dir, const std::string& text) {
  const fs::path tmp = dir / "bare.json.tmp";
  const fs::path file = dir / "bare.json";
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  ok = ok && ::rename(tmp.c_str(), file.c_str()) == 0;
  const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) return false;
  ok = ::fsync(dirFd) == 0 && ok;
  ::close(dirFd);
  return ok;
}

// The first-run save store flushed as the game flushes it, through its writer
// thread, timed from the flush call until the writer has it on the disk,
// against the bare write of the same bytes, the two taken in turn so that the
// disk's moods fall on both. The main thread's own share (choosing the batch
// and making its text) is counted apart: that is all a tick pays.
void BM_FlushThroughWriterAgainstBare(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  ScratchDir dir;
  const auto medium = std::make_shared<platform::FileMedium>(dir.path());
  platform::Store so(SaveData::saveStoreName, medium);
  SaveData::writeFirstRunDefaults(so);
  platform::StoreSet set;
  set.add(so);
  platform::StoreWriter writer;
  set.setWriter(&writer);
  std::string text = platform::Store::serialize(so.data()) + "\n";
  std::vector<double> flushUs, bareUs, mainUs, ratios;
  std::int64_t n = 0;
  auto us = [](auto d) { return std::chrono::duration<double, std::micro>(d).count(); };
  for (auto _ : state) {
    // Each pair in turn the other way round, and the ratio taken pair by pair:
    // the disk's load moves slower than a pair takes.
    double bare = 0, flush = 0;
    for (int k = 0; k < 2; ++k) {
      // A pause before each, as between the game's ticks: the writer's
      // tidying after a write is done before the next one is timed.
      std::this_thread::sleep_for(std::chrono::microseconds(500));
      if ((k == 0) == (n % 2 == 0)) {
        const auto t0 = Clock::now();
        if (!bareWrite(dir.path(), text)) state.SkipWithError("bare write failed");
        bare = us(Clock::now() - t0);
      } else {
        so.set("day", n);  // a change, so that the flush has something to write
        const auto t0 = Clock::now();
        set.flushDirty();
        const auto t1 = Clock::now();
        set.waitForWrites();
        flush = us(Clock::now() - t0);
        mainUs.push_back(us(t1 - t0));
      }
    }
    ++n;
    if (medium->health().failing()) state.SkipWithError("flush failed");
    bareUs.push_back(bare);
    flushUs.push_back(flush);
    ratios.push_back(flush / bare);
  }
  const double ratio = medianOf(ratios);
  state.counters["flush_us"] = medianOf(flushUs);
  state.counters["bare_us"] = medianOf(bareUs);
  state.counters["main_thread_us"] = medianOf(mainUs);
  state.counters["ratio"] = ratio;
  std::printf(
      "goal | flush / bare write+fsync+rename+folder fsync | %.3f (%.0f us / %.0f us; %.1f us "
      "on the main thread) | <= 1.05, off the main thread | %s\n",
      ratio, medianOf(flushUs), medianOf(bareUs), medianOf(mainUs),
      ratio <= 1.05 ? "met" : "missed");
  std::fflush(stdout);
}
BENCHMARK(BM_FlushThroughWriterAgainstBare)->Unit(benchmark::kMicrosecond)->Iterations(1000);

}  // namespace

BENCHMARK_MAIN();
