#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/Main.h"
#include "platform/device/DeviceProfile.h"
#include "platform/library/Library.h"
#include "platform/net/HttpClient.h"
#include "platform/net/Network.h"
#include "platform/sdl/SdlMixerSound.h"
#include "platform/sdl/WebLayer.h"
#include "platform/stage/Backend.h"
#include "platform/stage/Stage.h"
#include "promo/server/PromoServer.h"

// The platform parts the game starts on, made in the order that lets the slow
// ones overlap; the player's run and the start-up benchmarks both start
// through here. The library's files are read and checked on a loader thread
// while the backend opens the window; then the sound device opens, and its
// worker decodes the effects while the game builds its first screen. The
// game's own code (its classes registered, the checks that make them) runs
// on the calling thread only.
class GameStart {
 public:
  struct Options {
    platform::DeviceProfile device = platform::DeviceProfile::desktop();
    // A window, or the off-screen surface of tests and scripted runs.
    bool window = true;
    platform::Backend::Renderer renderer = platform::Backend::Renderer::automatic;
    // No sound device: the sound files are only checked.
    bool mute = false;
    std::filesystem::path assets;
    std::filesystem::path generated;
  };
  struct Parts {
    std::unique_ptr<platform::Backend> backend;
    std::unique_ptr<platform::Library> library;
    Main::Scenes scenes;
    // Effects decoded by its worker; music checked, decoded on its first play.
    std::unique_ptr<platform::SdlMixerSound> sound;
  };
  // A broken asset throws AssetError naming it, as loading each part alone
  // would; no display throws NoDisplayError.
  static Parts open(const Options& options);

  struct NetworkOptions {
    // Every host refused: no promotion server at all.
    bool noPromo = false;
    // The promotion and push servers; empty: the one started here.
    std::string domain;
    std::string pushDomain;
    std::filesystem::path generated;
    // The web pages' layout worker; empty: the installed one.
    std::filesystem::path pageWorker;
  };
  struct Network {
    std::unique_ptr<promo::PromoServer> promoServer;
    std::unique_ptr<platform::HttpClient> http;
    std::unique_ptr<platform::WebLayer> webLayer;
    std::unique_ptr<platform::Network> network;
    // The servers the game talks to, as chosen.
    std::string domain;
    std::string pushDomain;
  };
  // Requests and web views, drawn by `backend` over `stage`; the local
  // promotion server speaks the library's English.
  static Network openNetwork(const NetworkOptions& options, const platform::Library& library,
                             platform::Stage& stage, platform::Backend& backend);
};
