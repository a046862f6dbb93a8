#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/Main.h"
#include "assembly/GameAssembly.h"
#include "assembly/GameStart.h"
#include "platform/library/Library.h"
#include "platform/sdl/SdlMixerSound.h"
#include "platform/stage/Backend.h"

// The game from nothing to its first drawn title frame on a fresh data folder
// `data`, started as the game starts (GameStart: the library read on its
// loader thread while the backend opens, the sound files checked and the
// effects decoded on the mixer's worker, music on its first play; `mute`
// opens no sound device, as a headless run; the network with the local
// promotion server), then the stores with their first-run writes on the
// writer thread and the switch up to the title's frame.
struct FirstTitleFrame {
  platform::ManualClock clock;
  platform::DeviceProfile device = platform::DeviceProfile::desktop();
  platform::Stage stage{clock, device};
  GameStart::Parts parts;
  GameStart::Network net;
  Main* main = nullptr;

  static GameStart::Options startOptions(const platform::DeviceProfile& device, bool window,
                                         bool mute) {
    GameStart::Options options;
    options.device = device;
    options.window = window;
    options.mute = mute;
    options.assets = ZEMO_SOURCE_ASSETS;
    options.generated = ZEMO_GEN_ASSETS;
    return options;
  }

  // The network as a player's run has it by default: the promotion server
  // in this process.
  static GameStart::NetworkOptions networkOptions() {
    GameStart::NetworkOptions options;
    options.generated = ZEMO_GEN_ASSETS;
    return options;
  }

  FirstTitleFrame(const std::filesystem::path& data, bool window, bool mute)
      : parts(GameStart::open(startOptions(device, window, mute))),
        net(GameStart::openNetwork(networkOptions(), *parts.library, stage, *parts.backend)) {
    Main::Settings settings;
    settings.dataDir = data;
    settings.domain = net.domain;
    settings.push_domain = net.pushDomain;
    settings.http = net.http.get();
    settings.webViews = net.webLayer.get();
    settings.scenes = std::move(parts.scenes);
    settings.writeInBackground = true;
    main = &GameAssembly::addMain(stage, *parts.library, *parts.sound, std::move(settings));
    // The title is built when the transition covers the screen (frame 10).
    while (!main->titleScene()) {
      clock.advance(1000.0 / 24);
      stage.tick();
    }
    parts.backend->present(stage);
  }
  ~FirstTitleFrame() {
    // The writer is done before the data folder goes.
    main->state().waitForWrites();
    stage.removeChildren();
    parts.backend->setWebViews(nullptr);
  }
};
