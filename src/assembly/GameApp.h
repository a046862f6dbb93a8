#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "app/GameOptions.h"
#include "platform/library/Library.h"
#include "platform/sound/SoundSystem.h"
#include "platform/stage/Backend.h"
#include "platform/stage/Stage.h"
#include "platform/time/Clock.h"

class Main;
namespace platform {
class HttpClient;
class Network;
class PushService;
class RecordingSound;
class SdlMixerSound;
class ShareService;
class WebLayer;
}  // namespace platform
namespace promo {
class PromoServer;
}

// Puts the game together on the platform: clock, stage, window or headless
// backend, library, sounds and Main; then runs it in real time or under a
// script.
class GameApp {
 public:
  explicit GameApp(GameOptions options);
  ~GameApp();

  // Runs until the game exits; returns the exit code.
  int run();

  Main& main() { return *main_; }
  platform::Stage& stage() { return *stage_; }
  platform::Backend& backend() { return *backend_; }
  // Present in headless runs, where time moves only by ticks.
  platform::ManualClock* manualClock() { return manual_; }
  // One tick on the manual clock: 1000/24 ms, after the network has
  // settled (for at most this much real time).
  void tickManual();
  static constexpr int kHeadlessNetworkCapMs = 3000;
  // Present in headless runs: the sounds the game started, in order, until
  // forgotten (a script forgets those no print sounds of it will show).
  const platform::RecordingSound* soundRecord() const { return soundRecord_; }
  platform::RecordingSound* soundRecord() { return soundRecord_; }
  const GameOptions& options() const { return options_; }
  // Requests and web views, pumped between ticks.
  platform::Network& network() { return *network_; }
  platform::WebLayer& webViews() { return *webLayer_; }
  // The in-process promotion server, when no outside one was named.
  promo::PromoServer* promoServer() { return promoServer_.get(); }

  // Where each expedition screen built from now on writes its event log, one
  // line per event, flushed at once so a kill loses none (null: nowhere).
  void setEventLog(std::ostream* out) { eventLog_ = out; }
  // In headless runs the browser is not started: the addresses the game
  // opened, in order.
  const std::vector<std::string>& browserOpened() const { return browserOpened_; }

  // Set by the exiting notice: the code the game exits with.
  std::optional<int> exitCode;

 private:
  void followLanguage();
  int runRealTime();
  void startNetwork();
  GameOptions options_;
  std::unique_ptr<promo::PromoServer> promoServer_;
  std::unique_ptr<platform::HttpClient> http_;
  std::unique_ptr<platform::WebLayer> webLayer_;
  std::unique_ptr<platform::Network> network_;
  std::unique_ptr<platform::PushService> push_;
  std::unique_ptr<platform::ShareService> share_;
  std::unique_ptr<platform::Clock> clock_;
  platform::ManualClock* manual_ = nullptr;
  std::unique_ptr<platform::Stage> stage_;
  std::unique_ptr<platform::Backend> backend_;
  std::unique_ptr<platform::Library> library_;
  std::unique_ptr<platform::SoundSystem> sound_;
  platform::RecordingSound* soundRecord_ = nullptr;
  // The sound device's mixer, in a window run that opened one.
  platform::SdlMixerSound* mixer_ = nullptr;
  std::vector<std::string> browserOpened_;
  // Cleared once the network has failed to settle within the cap: from then
  // on headless ticks no longer wait for it.
  bool waitForNetwork_ = true;
  Main* main_ = nullptr;
  std::ostream* eventLog_ = nullptr;
};
