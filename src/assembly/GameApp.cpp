#include "assembly/GameApp.h"

#include <chrono>
#include <csignal>
#include <ostream>
#include <thread>

#include "app/Main.h"
#include "app/MainSound.h"
#include "assembly/GameAssembly.h"
#include "assembly/GameStart.h"
#include "expedition/BokenScene.h"
#include "platform/log/Log.h"
#include "platform/net/Network.h"
#include "platform/push/PushService.h"
#include "platform/sdl/SdlMixerSound.h"
#include "platform/sdl/WebLayer.h"
#include "platform/sdl/WindowIdentity.h"
#include "platform/share/ShareService.h"
#include "platform/sound/RecordingSound.h"
#include "promo/server/PromoServer.h"

namespace {

volatile std::sig_atomic_t gSignalled = 0;
void onSignal(int) {
  gSignalled = 1;
}

// Every expedition screen, as it is built, hands its event lines to `log`
// (read when the screen is built, so it may be set after start-up).
void attachEventLog(Main::Scenes& scenes, std::ostream* const& log) {
  const auto boken = scenes.find(Scene::kBoken);
  if (boken == scenes.end() || !boken->second.build) return;
  boken->second.build = [&log, build = boken->second.build](const SceneArgs& args, Main& main) {
    std::unique_ptr<Scene> scene = build(args, main);
    auto* bs = dynamic_cast<BokenScene*>(scene.get());
    if (bs && log) {
      bs->setEventSink([out = log](const std::string& line) {
        *out << line << '\n';
        out->flush();
      });
    }
    return scene;
  };
}

}  // namespace

GameApp::GameApp(GameOptions options) : options_(std::move(options)) {
  platform::Log::openFile(GameOptions::stateDir() / "zemo.log");
  platform::Log::setVerbose(options_.verbose);

  if (options_.headless) {
    auto manual = std::make_unique<platform::ManualClock>();
    manual_ = manual.get();
    clock_ = std::move(manual);
  } else {
    clock_ = std::make_unique<platform::RealClock>();
  }
  const auto device = *platform::DeviceProfile::byName(options_.device);
  stage_ = std::make_unique<platform::Stage>(*clock_, device);
  platform::WindowIdentity::setIconFile(options_.generated / "icon.png");
  using Renderer = platform::Backend::Renderer;
  GameStart::Options start;
  start.device = device;
  start.window = !options_.headless;
  start.renderer = options_.renderer == "gpu"        ? Renderer::gpu
                   : options_.renderer == "software" ? Renderer::software
                                                     : Renderer::automatic;
  // Nothing is heard in a headless run, but its sound files are checked as a
  // window run checks them.
  start.mute = options_.mute || options_.headless;
  start.assets = options_.assets;
  start.generated = options_.generated;
  GameStart::Parts parts = GameStart::open(start);
  backend_ = std::move(parts.backend);
  library_ = std::move(parts.library);
  Main::Scenes scenes = std::move(parts.scenes);
  attachEventLog(scenes, eventLog_);

  if (options_.headless) {
    // Every play is written down for the script.
    const auto& names = MainSound::assetNames();
    auto record = std::make_unique<platform::RecordingSound>(
        [this] { return static_cast<double>(clock_->nowMs()); });
    record->setNames({names.begin(), names.end()});
    soundRecord_ = record.get();
    sound_ = std::move(record);
  } else {
    mixer_ = parts.sound.get();
    sound_ = std::move(parts.sound);
  }

  startNetwork();
  push_ = platform::PushService::forDevice(device, *stage_);
  share_ = platform::ShareService::forDevice(device, *stage_);

  Main::Settings settings;
  settings.dataDir = options_.dataDir;
  settings.writeInBackground = true;
  settings.domain = options_.domain;
  settings.push_domain = options_.pushDomain;
  settings.http = http_.get();
  settings.webViews = webLayer_.get();
  settings.push = push_.get();
  settings.share = share_.get();
  settings.appDescriptor = options_.assets / "app.xml";
  settings.debug = options_.debug;
  settings.scenes = std::move(scenes);
  settings.seed = options_.seed;
  settings.lang = options_.lang;
  settings.environmentLang = platform::Translator::fromEnvironment();
  // A headless run has no desktop to show a browser on: the address goes to
  // the log and to the run's list (print browser), so a script can see what a
  // player's tap would have opened.
  if (options_.headless) {
    settings.browserLauncher = [this](const std::string& url) {
      platform::logInfo("browser: ", url, " (headless run: not opened)");
      browserOpened_.push_back(url);
      return true;
    };
  }
  main_ = &GameAssembly::addMain(*stage_, *library_, *sound_, std::move(settings));
  main_->lifecycle().setExitApp([this](int code) { exitCode = code; });
}

void GameApp::startNetwork() {
  GameStart::NetworkOptions net;
  net.noPromo = options_.noPromo;
  net.domain = options_.domain;
  net.pushDomain = options_.pushDomain;
  net.generated = options_.generated;
  net.pageWorker = options_.pageWorker;
  GameStart::Network parts = GameStart::openNetwork(net, *library_, *stage_, *backend_);
  options_.domain = parts.domain;
  options_.pushDomain = parts.pushDomain;
  promoServer_ = std::move(parts.promoServer);
  http_ = std::move(parts.http);
  webLayer_ = std::move(parts.webLayer);
  network_ = std::move(parts.network);
}

GameApp::~GameApp() {
  // The game goes before the sounds, pictures and renderer it uses.
  if (stage_) stage_->removeChildren();
  if (backend_) backend_->setWebViews(nullptr);
  network_.reset();
  webLayer_.reset();
  http_.reset();
  push_.reset();
  share_.reset();
  backend_.reset();
  sound_.reset();
  stage_.reset();
  library_.reset();
  promoServer_.reset();
}

// The local promotion server's pages speak the language the game shows.
void GameApp::followLanguage() {
  if (promoServer_) promoServer_->setLanguage(library_->translator().language());
}

void GameApp::tickManual() {
  // The network settles before each tick, so a script's result does not
  // depend on how fast the machine or the server is.
  // A server that has once failed to answer within the cap is not waited
  // for again: its time-outs then come in real time, and play never stands
  // still for it.
  if (!waitForNetwork_) {
    network_->pump();
  } else if (!network_->pumpUntilIdle(kHeadlessNetworkCapMs)) {
    waitForNetwork_ = false;
    platform::logWarn("the network did not settle within ", kHeadlessNetworkCapMs,
                      " ms; headless ticks no longer wait for it");
  }
  if (manual_) manual_->advance(1000.0 / 24.0);
  followLanguage();
  stage_->tick();
  stage_->runPosted();
  // Likewise the disk: what a scripted tick flushed is on it before the
  // script goes on, so a script's kill between ticks finds every write of
  // the ticks before it done, however slow the disk.
  main_->state().waitForWrites();
  if (backend_->drawsEveryTick()) backend_->present(*stage_);
}

int GameApp::run() {
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);
  return runRealTime();
}

int GameApp::runRealTime() {
  using clock = std::chrono::steady_clock;
  auto next = clock::now();
  while (!exitCode) {
    if (gSignalled) {
      gSignalled = 0;
      if (stage_->onExiting) stage_->onExiting();
      if (!exitCode) exitCode = 0;
      break;
    }
    if (!backend_->pumpEvents(*stage_)) {
      if (!exitCode) exitCode = 0;
      break;
    }
    // A sound file the mixer's worker found broken stops the game here.
    if (mixer_) mixer_->checkDecodes();
    stage_->runPosted();
    const double rate = stage_->frameRate();
    if (rate <= 0) {
      backend_->waitEvents(100);
      next = clock::now();
      continue;
    }
    const auto now = clock::now();
    if (now < next) {
      std::this_thread::sleep_for(
          std::min<clock::duration>(next - now, std::chrono::milliseconds(5)));
      continue;
    }
    const auto period =
        std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / rate));
    next += period;
    // After a stall, do not race to catch up.
    if (now - next > std::chrono::milliseconds(250)) next = now + period;
    network_->pump();
    followLanguage();
    stage_->tick();
    stage_->runPosted();
    backend_->present(*stage_);
  }
  return *exitCode;
}
