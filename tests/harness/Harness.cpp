/*
 * Assembles a whole game for a test and drives it by hand. The constructor makes the data folder,
 * backend, stage and sound; seeding and useNetwork() come next, since start() copies the current
 * settings into the game it builds. From then on time moves only through tick(), and touches go
 * straight to the stage's input. The library is shared by the harnesses of the process, while the
 * folder, clock and stage belong to one harness.
 */
#include "harness/Harness.h"

#include <unistd.h>

#include <atomic>
#include <fstream>

#include "app/MainSound.h"
#include "assembly/GameAssembly.h"
#include "assembly/ScriptRunner.h"
#include "platform/log/Log.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/sdl/FontLocator.h"
#include "platform/sdl/WebLayer.h"
#include "promo/server/PromoServer.h"

namespace fs = std::filesystem;

namespace {
// Numbers the harnesses of this process; with the process id it keeps data folders apart, so
// process 812 gets zemo-test-812-0, then zemo-test-812-1.
std::atomic<int> counter{0};
}

namespace {
// Loaded once for the whole test program: loading is the slow part of a start.
struct LoadedLibrary {
  platform::Library library;
  // Must stay declared after library: members initialise in declaration order, and this
  // initialiser passes library to the loader.
  Main::Scenes scenes =
      GameAssembly::loadLibrary(library, ZEMO_SOURCE_ASSETS, fs::path(ZEMO_GEN_ASSETS));
};
LoadedLibrary& loaded() {
  static LoadedLibrary l;
  return l;
}
}  // namespace

platform::Library& Harness::library() {
  return loaded().library;
}

Main::Scenes Harness::gameScenes() {
  return loaded().scenes;
}

Harness::Harness(const std::string& device) {
  platform::Log::setConsoleLevel(platform::Log::Level::Error);
  dataDir_ = fs::temp_directory_path() /
             ("zemo-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  fs::remove_all(dataDir_);
  fs::create_directories(dataDir_);
  const auto profile = *platform::DeviceProfile::byName(device);
  // The backend first: it installs the game's font for text measuring.
  backend_ = platform::Backend::headless(profile);
  stage_ = std::make_unique<platform::Stage>(clock_, profile);
  sound_ = std::make_unique<platform::RecordingSound>([this] { return double(clock_.nowMs()); });
  push = platform::PushService::forDevice(profile, *stage_);
  share = platform::ShareService::forDevice(profile, *stage_);
}

// Tears down users before what they use: the stage's children go while the services still exist,
// the backend drops its web view pointer before the layer dies, and the network goes before the
// layer and client it was built on.
Harness::~Harness() {
  if (stage_) stage_->removeChildren();
  if (backend_) backend_->setWebViews(nullptr);
  network_.reset();
  webLayer_.reset();
  http_.reset();
  stage_.reset();
  server_.reset();
  std::error_code ec;
  fs::remove_all(dataDir_, ec);
}

void Harness::seedStore(const std::string& name, const nlohmann::json& data) {
  seedStoreText(name, data.dump());
}

void Harness::seedStoreText(const std::string& name, const std::string& text) {
  // The temporary stream closes at the end of the statement, so the text is handed to the file
  // before start() can read it.
  std::ofstream(dataDir_ / (name + ".json"), std::ios::binary) << text;
}

void Harness::useNetwork() {
  promo::PromoServer::Options options;
  options.artDir = fs::path(ZEMO_GEN_ASSETS) / "art";
  server_ = std::make_unique<promo::PromoServer>(options);
  http_ = std::make_unique<platform::CurlHttpClient>();
  webLayer_ = std::make_unique<platform::WebLayer>(*http_, platform::HostPolicy({server_->host()}),
                                                   platform::FontLocator::gameFonts().at("main"),
                                                   ZEMO_PAGE_WORKER);
  webLayer_->attach(stage_->input());
  backend_->setWebViews(webLayer_.get());
  network_ = std::make_unique<platform::Network>(*http_, webLayer_.get());
}

Main& Harness::start() {
  return startIn(dataDir_);
}

Main& Harness::startIn(const fs::path& dataDir) {
  Main::Settings settings;
  settings.dataDir = dataDir;
  settings.scenes = scenes;
  settings.seed = 12345;
  settings.storeMedium = storeMedium;
  settings.writeInBackground = writeInBackground;
  settings.browserLauncher = browserLauncher;
  settings.push = push.get();
  settings.share = share.get();
  settings.appDescriptor = appDescriptor;
  // Without useNetwork() these settings keep their defaults.
  if (network_) {
    settings.domain = settings.push_domain = server_->host();
    settings.http = http_.get();
    settings.webViews = webLayer_.get();
  }
  main_ = &GameAssembly::addMain(*stage_, library(), *sound_, std::move(settings));
  return *main_;
}

// The network is pumped before the clock advances, so replies that arrive in time are there for
// this tick. At the default step, 24 ticks make one second of game time.
void Harness::tick(int n, double msPerTick) {
  for (int i = 0; i < n; ++i) {
    if (network_) network_->pumpUntilIdle(networkCapMs);
    clock_.advance(msPerTick);
    stage_->tick();
    stage_->runPosted();
    if (backend_->drawsEveryTick()) backend_->present(*stage_);
  }
}

platform::DisplayObject* Harness::find(const std::string& path) {
  return ScriptRunner::findPath(*stage_, path);
}

bool Harness::tap(const std::string& path) {
  platform::DisplayObject* el = find(path);
  if (!el) return false;
  // The centre in stage coordinates: x 100 and width 40 touch at 120.
  const auto b = el->stageBounds();
  tapAt(b.x + b.width / 2, b.y + b.height / 2);
  return true;
}

// Leaves the touch down, for holds and drags; the test must send the release itself.
bool Harness::press(const std::string& path) {
  platform::DisplayObject* el = find(path);
  if (!el) return false;
  const auto b = el->stageBounds();
  stage_->input().down(b.x + b.width / 2, b.y + b.height / 2);
  return true;
}

void Harness::tapAt(double x, double y) {
  stage_->input().down(x, y);
  stage_->input().up(x, y);
}

platform::Store& Harness::store(const std::string& name) {
  if (platform::Store* s = main().state().byName(name)) return *s;
  throw std::runtime_error("no store " + name);
}

void Harness::shot(const fs::path& file) {
  // Draws first because tick() presents only on backends that draw every tick.
  backend_->present(*stage_);
  backend_->writePng(file);
}
