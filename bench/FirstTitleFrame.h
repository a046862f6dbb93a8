#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/Main.h"
#include "app/MainSound.h"
#include "assembly/GameAssembly.h"
#include "platform/library/Library.h"
#include "platform/sdl/SdlMixerSound.h"
#include "platform/stage/Backend.h"

// The game from nothing to its first drawn title frame on a fresh data folder
// `data`, built as the game builds itself: library and pictures, the sound
// files (effects decoded now, music on its first play; `mute` opens no sound
// device, as a headless run), the stores with their first-run writes on the
// writer thread, the switch up to the title's frame. The backend is made
// first, as the game makes it.
struct FirstTitleFrame {
  platform::ManualClock clock;
  platform::DeviceProfile device = platform::DeviceProfile::desktop();
  std::unique_ptr<platform::Backend> backend;
  platform::Stage stage{clock, device};
  platform::Library library;
  std::unique_ptr<platform::SdlMixerSound> sound;
  Main* main = nullptr;

  FirstTitleFrame(const std::filesystem::path& data, bool window, bool mute)
      : backend(window ? platform::Backend::window(device) : platform::Backend::headless(device)) {
    Main::Scenes scenes = GameAssembly::loadLibrary(library, ZEMO_SOURCE_ASSETS,
                                                    std::filesystem::path(ZEMO_GEN_ASSETS));
    platform::SdlMixerSound::Options options;
    options.mute = mute;
    const auto& music = MainSound::musicAssetNames();
    options.decodeOnFirstPlay = {music.begin(), music.end()};
    sound = std::make_unique<platform::SdlMixerSound>(
        std::filesystem::path(ZEMO_GEN_ASSETS) / "sound", MainSound::assetNames(), options);
    Main::Settings settings;
    settings.dataDir = data;
    settings.scenes = std::move(scenes);
    settings.writeInBackground = true;
    main = &GameAssembly::addMain(stage, library, *sound, std::move(settings));
    // The title is built when the transition covers the screen (frame 10).
    while (!main->titleScene()) {
      clock.advance(1000.0 / 24);
      stage.tick();
    }
    backend->present(stage);
  }
  ~FirstTitleFrame() {
    // The writer is done before the data folder goes.
    main->state().waitForWrites();
    stage.removeChildren();
  }
};
