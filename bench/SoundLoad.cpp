#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/MainSound.h"
#include "platform/sdl/SdlMixerSound.h"

// The generated sounds (or ZEMO_SOUND_DIR), with SDL on its silent dummy
// device; empty, and the benchmark skipped, when there are none.
static std::filesystem::path soundDir(benchmark::State& state) {
  const char* override = std::getenv("ZEMO_SOUND_DIR");
  const std::filesystem::path dir =
      override ? std::filesystem::path(override) : std::filesystem::path(ZEMO_GEN_ASSETS) / "sound";
  if (!std::filesystem::exists(dir)) {
    state.SkipWithError("no generated sounds; build the sounds target first");
    return {};
  }
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  return dir;
}

// Loading every sound Main uses, on the silent dummy device, until the
// mixer's worker has decoded all it was given (CPU: the main thread's share,
// the start-up check): argument 0 decodes everything, 1 leaves the music for
// its first play. ZEMO_SOUND_DIR points it at another folder of sounds.
static void BM_LoadMainSounds(benchmark::State& state) {
  const std::filesystem::path dir = soundDir(state);
  if (dir.empty()) return;
  platform::SdlMixerSound::Options options;
  if (state.range(0) == 1) {
    const auto& music = MainSound::musicAssetNames();
    options.decodeOnFirstPlay = {music.begin(), music.end()};
  }
  std::size_t bytes = 0;
  for (auto _ : state) {
    platform::SdlMixerSound sound(dir, MainSound::assetNames(), options);
    sound.finishDecoding();
    bytes = sound.decodedBytes();
  }
  state.SetLabel(std::to_string(bytes / (1024 * 1024)) + " MiB decoded");
}
BENCHMARK(BM_LoadMainSounds)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// One piece of music decoded on its first play: the hitch when a scene starts it.
static void BM_FirstPlayOfMusic(benchmark::State& state) {
  const std::filesystem::path dir = soundDir(state);
  if (dir.empty()) return;
  for (auto _ : state) {
    state.PauseTiming();
    auto sound = std::make_unique<platform::SdlMixerSound>(
        dir, std::vector<std::string>{"Main1Sound"},
        platform::SdlMixerSound::Options{.decodeOnFirstPlay = {"Main1Sound"}});
    state.ResumeTiming();
    sound->play("Main1Sound", 30, 30000, 0.6)->stop();
    state.PauseTiming();
    sound.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstPlayOfMusic)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
