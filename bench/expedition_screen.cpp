#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Main.h"
#include "app/MainSound.h"
#include "assembly/GameAssembly.h"
#include "expedition/BokenScene.h"
#include "expedition/ListAllD.h"
#include "platform/library/Library.h"
#include "platform/log/Log.h"
#include "platform/sound/RecordingSound.h"
#include "platform/stage/Backend.h"
#include "platform/store/MemoryMedium.h"
#include "ui/DHidari.h"
#include "ui/DMigi.h"
#include "ui/Gani.h"

namespace fs = std::filesystem;

namespace {

// Where the screen's stores live: memory images, as the other expedition
// benchmarks keep them, or the game's fsync'd files, written on the main
// thread or, as the game ships, on its writer thread.
enum class Stores { inMemory, onDisk, onDiskInBackground };

// The expedition screen of a strong party of four on level 1, resumed with
// one hero on each of floors 1 to 4 and run until all four fight and a pop-up
// number shows, built as the headless game builds itself.
struct BusyScreen {
  fs::path data;
  platform::ManualClock clock;
  platform::DeviceProfile device = platform::DeviceProfile::desktop();
  std::unique_ptr<platform::Backend> backend = platform::Backend::headless(device);
  platform::Stage stage{clock, device};
  platform::Library library;
  platform::RecordingSound sound;
  Main* main = nullptr;

  explicit BusyScreen(Stores stores) {
    platform::Log::setConsoleLevel(platform::Log::Level::Error);
    data = fs::temp_directory_path() / ("zemo-bench-boken-" + std::to_string(::getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    platform::MemoryMedium::Images images;
    // An expedition under way, resumed: one hero at the start of each of
    // floors 1 to 4, each a few steps from its floor's first monster.
    images["zemo"] = nlohmann::json{{"op", 1},        {"firstFlg", 1},  {"ini", 1},
                                    {"day", 5},       {"yushaNum", 4},  {"now_stage", 1},
                                    {"shiroRank", 1}, {"bokenStat", 1}, {"selectStageNo", 1}}
                         .dump();
    for (int n = 1; n <= 4; ++n) {
      // Strong enough to live, weak enough to fight a while.
      images["zemoyusha" + std::to_string(n)] = nlohmann::json{
          {"murabitoNo", 3 + n},
          {"murabitoLv", 20},
          {"soubiNo", 6},
          {"soubiRank", 2},
          {"stat", 1},
          {"zemoNo", n},
          {"x", n % 2 == 1 ? 255 : -255},
          {"totalX", 600 * n},
          {"hp_max", 800},
          {"hp_now", 800}}.dump();
    }
    // The floor store as a start leaves it: every monster standing, no item
    // lying (an expedition under way always has one).
    nlohmann::json floors;
    for (int f = 1; f <= 10; ++f) {
      for (int k = 1; k <= 3; ++k) floors[std::to_string(f) + "-" + std::to_string(k) + "stat"] = 0;
    }
    images["zemostage"] = floors.dump();
    Main::Settings settings;
    settings.dataDir = data;
    settings.writeInBackground = stores == Stores::onDiskInBackground;
    if (stores == Stores::inMemory) {
      settings.storeMedium = std::make_shared<platform::MemoryMedium>(std::move(images));
    } else {
      for (const auto& [name, text] : images) std::ofstream(data / (name + ".json")) << text;
    }
    settings.seed = 11;
    settings.scenes =
        GameAssembly::loadLibrary(library, ZEMO_SOURCE_ASSETS, fs::path(ZEMO_GEN_ASSETS));
    main = &GameAssembly::addMain(stage, library, sound, std::move(settings));
    while (!main->titleScene() || main->switching()) tick();
    main->toBoken(1, false);
    while (!main->bokenScene() || main->switching()) tick();
    main->bokenScene()->_saikai_ok();
    for (int k = 0; k < 20000 && !(allFighting() && popUpShowing(stage)); ++k) tick();
  }
  ~BusyScreen() {
    stage.removeChildren();
    fs::remove_all(data);
  }
  void tick() {
    clock.advance(1000.0 / 24);
    stage.tick();
  }
  bool allFighting() const {
    const auto& e = main->bokenScene()->model();
    int fighting = 0;
    for (int n = 1; n <= 4; ++n) fighting += e.yusha(n).stat == 1 && e.yusha(n).monsVsFlg > 0;
    return fighting == 4;
  }
  // A damage or defeat number visible anywhere under `o`.
  static bool popUpShowing(const platform::DisplayObject& o) {
    if (!o.visible || !o.isContainer()) return false;
    if (dynamic_cast<const DMigi*>(&o) || dynamic_cast<const DHidari*>(&o) ||
        dynamic_cast<const Gani*>(&o))
      return true;
    for (const auto& child : static_cast<const platform::Container&>(o).children())
      if (popUpShowing(*child)) return true;
    return false;
  }
};

}  // namespace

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
