#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ResidentMemory.h"
#include "app/Main.h"
#include "app/MainSound.h"
#include "assembly/GameAssembly.h"
#include "platform/library/Library.h"
#include "platform/log/Log.h"
#include "platform/sdl/SdlMixerSound.h"
#include "platform/stage/Backend.h"

namespace fs = std::filesystem;

// From nothing to the first drawn frame of the title, headless, on a fresh
// data directory, built as the headless game builds itself: library and
// pictures, the sound files checked (a headless run has no sound device),
// stores with their first-run writes, the switch up to the title's frame.
// Argument 1 opens a (silent) sound device as a desktop window run does:
// the effects are decoded at start-up and the music on its first play.
static void BM_StartUpToFirstTitleFrame(benchmark::State& state) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  platform::Log::setConsoleLevel(platform::Log::Level::Error);
  double rss = 0;
  int run = 0;
  for (auto _ : state) {
    const fs::path data = fs::temp_directory_path() / ("zemo-bench-" + std::to_string(::getpid()) +
                                                       "-" + std::to_string(run++));
    fs::remove_all(data);
    platform::ManualClock clock;
    const auto device = platform::DeviceProfile::desktop();
    auto backend = platform::Backend::headless(device);
    platform::Stage stage(clock, device);
    platform::Library library;
    Main::Scenes scenes =
        GameAssembly::loadLibrary(library, ZEMO_SOURCE_ASSETS, fs::path(ZEMO_GEN_ASSETS));
    platform::SdlMixerSound::Options options;
    options.mute = state.range(0) == 0;
    const auto& music = MainSound::musicAssetNames();
    options.decodeOnFirstPlay = {music.begin(), music.end()};
    platform::SdlMixerSound sound(fs::path(ZEMO_GEN_ASSETS) / "sound", MainSound::assetNames(),
                                  options);
    Main::Settings settings;
    settings.dataDir = data;
    settings.scenes = std::move(scenes);
    Main* main = &GameAssembly::addMain(stage, library, sound, std::move(settings));
    // The title is built when the transition covers the screen (frame 10).
    while (!main->titleScene()) {
      clock.advance(1000.0 / 24);
      stage.tick();
    }
    backend->present(stage);
    rss = residentMegabytes();
    state.PauseTiming();
    stage.removeChildren();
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
