#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/MainSound.h"
#include "platform/sdl/SdlMixerSound.h"

// Start-up cost of decoding every sound Main uses, on the silent dummy device.
// ZEMO_SOUND_DIR points it at another folder of sounds.
static void BM_DecodeMainSounds(benchmark::State& state) {
  const char* override = std::getenv("ZEMO_SOUND_DIR");
  const std::filesystem::path dir =
      override ? std::filesystem::path(override) : std::filesystem::path(ZEMO_GEN_ASSETS) / "sound";
  if (!std::filesystem::exists(dir)) {
    state.SkipWithError("no generated sounds; build the sounds target first");
    return;
  }
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::size_t bytes = 0;
  for (auto _ : state) {
    platform::SdlMixerSound sound(dir, MainSound::assetNames());
    bytes = sound.decodedBytes();
  }
  state.SetLabel(std::to_string(bytes / (1024 * 1024)) + " MiB decoded");
}
BENCHMARK(BM_DecodeMainSounds)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
