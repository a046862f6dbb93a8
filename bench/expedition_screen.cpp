#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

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

namespace fs = std::filesystem;

namespace {

// The expedition screen of a strong party of four on level 1, run until all
// four are out and the front one fights, built as the headless game builds
// itself.
struct BusyScreen {
  fs::path data;
  platform::ManualClock clock;
  platform::DeviceProfile device = platform::DeviceProfile::desktop();
  std::unique_ptr<platform::Backend> backend = platform::Backend::headless(device);
  platform::Stage stage{clock, device};
  platform::Library library;
  platform::RecordingSound sound;
  Main* main = nullptr;

  BusyScreen() {
    platform::Log::setConsoleLevel(platform::Log::Level::Error);
    data = fs::temp_directory_path() / ("zemo-bench-boken-" + std::to_string(::getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    nlohmann::json so = {{"op", 1},       {"firstFlg", 1},  {"ini", 1},      {"day", 5},
                         {"yushaNum", 4}, {"now_stage", 1}, {"shiroRank", 1}};
    std::ofstream(data / "zemo.json") << so.dump();
    for (int n = 1; n <= 4; ++n) {
      // Strong enough to live, weak enough to fight a while.
      nlohmann::json hero = {
          {"murabitoNo", 3 + n}, {"murabitoLv", 20}, {"soubiNo", 6}, {"soubiRank", 2}};
      std::ofstream(data / ("zemoyusha" + std::to_string(n) + ".json")) << hero.dump();
    }
    Main::Settings settings;
    settings.dataDir = data;
    settings.seed = 11;
    settings.scenes =
        GameAssembly::loadLibrary(library, ZEMO_SOURCE_ASSETS, fs::path(ZEMO_GEN_ASSETS));
    main = &GameAssembly::addMain(stage, library, sound, std::move(settings));
    while (!main->titleScene || main->switching()) tick();
    main->selectStage = 1;
    main->toBoken(false);
    while (!main->bokenScene || main->switching()) tick();
    for (int k = 0; k < 20000 && !allFighting(); ++k) tick();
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
    const auto& e = main->bokenScene->model();
    int fighting = 0;
    for (int n = 1; n <= 4; ++n) fighting += e.yusha(n).stat == 1 && e.yusha(n).monsVsFlg > 0;
    return fighting >= 1 && e.walkingOrder().size() == 4;
  }
};

}  // namespace

// One drawn frame of the expedition screen at its busiest: heroes fighting on
// screen, pop-up numbers showing and the floor column mid-glide.
static void BM_ExpeditionFrame(benchmark::State& state) {
  BusyScreen s;
  auto& column = *s.main->bokenScene->list_all_d;
  s.backend->present(s.stage);
  for (auto _ : state) {
    column.loopMovementY = 12;
    column.scr_loop();
    s.backend->present(s.stage);
  }
  state.counters["fighting"] = s.allFighting() ? 1 : 0;
}
BENCHMARK(BM_ExpeditionFrame)->Unit(benchmark::kMillisecond);

// One tick of the whole screen, nothing drawn.
static void BM_ExpeditionTick(benchmark::State& state) {
  BusyScreen s;
  for (auto _ : state) s.tick();
}
BENCHMARK(BM_ExpeditionTick)->Unit(benchmark::kMicrosecond)->Iterations(1500);

BENCHMARK_MAIN();
