#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Main.h"
#include "platform/net/Network.h"
#include "platform/push/PushService.h"
#include "platform/share/ShareService.h"
#include "platform/sound/RecordingSound.h"
#include "platform/stage/Backend.h"
#include "platform/stage/Stage.h"
#include "platform/store/Store.h"
#include "platform/time/Clock.h"

namespace platform {
class WebLayer;
}
namespace promo {
class PromoServer;
}

// Builds the game as it runs: Main on the headless backend, with a temporary
// data directory, the manual clock, a fixed random seed, the real library and
// a sound recorder. Stores can be seeded before start().
class Harness {
 public:
  explicit Harness(const std::string& device = "desktop");
  ~Harness();

  // Writes a store file before the game starts (a second run, a broken file).
  void seedStore(const std::string& name, const nlohmann::json& data);
  void seedStoreText(const std::string& name, const std::string& text);
  // Where the stores live when set before start(): files in dataDir() if not.
  std::shared_ptr<platform::StoreMedium> storeMedium;
  // Writes the stores on the writer thread, as the shipped game does.
  bool writeInBackground = false;
  // Opens the browser for the game started next; empty: xdg-open.
  platform::BrowserOpener::Launcher browserLauncher;
  // Before start(): a promotion server on loopback is the game's promotion
  // and push host, with a real client and web views; each tick first pumps
  // the network to idle, as the headless runner does.
  void useNetwork();
  promo::PromoServer* server() { return server_.get(); }
  platform::Network* network() { return network_.get(); }
  // Real time each tick may wait for the network to settle (0 while the
  // server is made to hang, so that ticks go on without it).
  int networkCapMs = 3000;
  // The push service the game started next is given: the device profile's
  // own unless a test puts another here.
  std::unique_ptr<platform::PushService> push;
  // Likewise the share sheets: none on a desktop, the scripted stand-in on
  // the phone profiles that stand in for iOS.
  std::unique_ptr<platform::ShareService> share;
  // The application's descriptor the game started next reads.
  std::filesystem::path appDescriptor = std::filesystem::path(ZEMO_SOURCE_ASSETS) / "app.xml";
  // Builds Main (start-up runs to the first switch request).
  Main& start();
  // Builds Main on another data folder (one that cannot be written, say).
  Main& startIn(const std::filesystem::path& dataDir);

  // Runs ticks, each advancing the clock by `msPerTick` first.
  void tick(int n = 1, double msPerTick = 1000.0 / 24.0);
  // Ticks until `done` holds (at most `limit` ticks); returns whether it did.
  template <typename F>
  bool tickUntil(F done, int limit = 2000) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      tick();
    }
    return done();
  }
  // Ticks until no switch is running.
  bool settle(int limit = 500) {
    return tickUntil([this] { return !main().switching(); }, limit);
  }

  // Touches at an element's centre (by dotted path, topmost visible match).
  bool tap(const std::string& path);
  bool press(const std::string& path);
  void tapAt(double x, double y);
  platform::DisplayObject* find(const std::string& path);

  platform::Store& store(const std::string& name);
  Main& main() { return *main_; }
  platform::Stage& stage() { return *stage_; }
  platform::RecordingSound& sound() { return *sound_; }
  platform::ManualClock& clock() { return clock_; }
  platform::Backend& backend() { return *backend_; }
  const std::filesystem::path& dataDir() const { return dataDir_; }
  // Draws the frame and writes it (for looking at in tests that make pictures).
  void shot(const std::filesystem::path& file);

  // The real library, loaded once for the test run.
  static platform::Library& library();
  // The scene kinds as the game assembles them.
  static Main::Scenes gameScenes();
  // The scene kinds the next start() builds with; a test may swap some out.
  Main::Scenes scenes = gameScenes();

 private:
  std::filesystem::path dataDir_;
  platform::ManualClock clock_;
  std::unique_ptr<platform::Backend> backend_;
  std::unique_ptr<platform::Stage> stage_;
  std::unique_ptr<platform::RecordingSound> sound_;
  std::unique_ptr<promo::PromoServer> server_;
  std::unique_ptr<platform::HttpClient> http_;
  std::unique_ptr<platform::WebLayer> webLayer_;
  std::unique_ptr<platform::Network> network_;
  Main* main_ = nullptr;
};
