#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Lifecycle.h"
#include "app/MainSound.h"
#include "app/SaveNotice.h"
#include "app/Scene.h"
#include "app/SceneSwitcher.h"
#include "common/GameRandom.h"
#include "data/BitmapDataMasta.h"
#include "data/GameTables.h"
#include "data/Limits.h"
#include "data/Main2.h"
#include "data/Pro.h"
#include "platform/display/Clip.h"
#include "platform/display/Container.h"
#include "platform/library/Library.h"
#include "platform/net/BrowserOpener.h"
#include "platform/net/HttpClient.h"
#include "platform/net/WebViewHost.h"
#include "platform/push/PushService.h"
#include "platform/share/ShareService.h"
#include "platform/sound/SoundSystem.h"
#include "platform/stage/Stage.h"
#include "platform/store/Store.h"
#include "platform/store/StoreMedium.h"
#include "platform/store/StoreSet.h"
#include "promo/AdSlots.h"
#include "state/GameState.h"

// The root object of the game, one for the whole run. A facade over its
// parts: the game state, the tables and sounds, the scene switcher, the
// advert slots and the lifecycle; beside them only the run's fixed settings
// and random streams. Its display lives in the root container it is given
// (MainRoot, which owns it).
class Main {
 public:
  using SceneKind = SceneSwitcher::Kind;
  using Scenes = SceneSwitcher::Kinds;

  struct OtherApp {
    std::string id;
    std::string title;
  };
  static std::vector<OtherApp> defaultOtherApps();

  // What the platform hands the game at start-up.
  struct Settings {
    std::filesystem::path dataDir;
    // Where the stores live: fsync'd files in dataDir unless given (memory
    // images for simulations and crash tests).
    std::shared_ptr<platform::StoreMedium> storeMedium;
    // Writes the stores on a thread of their own (the game as it ships), so
    // that no tick waits for the disk; off, each flush writes at once.
    bool writeInBackground = false;
    // Promotion and push servers; settings, never built into the code.
    std::string domain = "promo.zemo.invalid";
    std::string push_domain = "push.zemo.invalid";
    // The maker's other apps shown in the castle's other-apps popup, row n on
    // button n: the id of the app's page on the promotion server and its name.
    std::vector<OtherApp> otherApps = defaultOtherApps();
    bool debug = false;
    // The scene kinds the switcher can build.
    Scenes scenes;
    // Fixes both random streams (replays, tests); without it they are seeded
    // from the system's entropy source.
    std::optional<std::uint32_t> seed;
    // Starts the browser; empty: xdg-open.
    platform::BrowserOpener::Launcher browserLauncher;
    // Requests and web views (none: every request and load is refused).
    platform::HttpClient* http = nullptr;
    platform::WebViewHost* webViews = nullptr;
    // Remote notifications (none: not registered) and the application's
    // descriptor, which names their environment.
    platform::PushService* push = nullptr;
    std::filesystem::path appDescriptor;
    // The device's share sheets (none: sharing uses the share page).
    platform::ShareService* share = nullptr;
    // The language forced for this run ("ja", "en"; empty: the one chosen in
    // the settings, or else `environmentLang`, the one the environment asks
    // for; the game's own Japanese when nobody says).
    std::string lang;
    std::string environmentLang = "ja";
  };

  Main(platform::Stage& stage, platform::Library& library, platform::SoundSystem& sound,
       Settings settings, platform::Container& root);
  ~Main();
  Main(const Main&) = delete;
  Main& operator=(const Main&) = delete;

  // The game's random draws: `random` for the rules of play at the castle
  // (villagers), `expeditionRandom` for the expedition's rules, and a third
  // stream the advert slots draw from for values driven by wall-clock timers,
  // so that no stream's draws shift another's sequence. The expedition's
  // stream is seeded with the run's seed itself: the first expedition after
  // a launch with --seed S draws what zemo-sim --seed S draws, whatever the
  // castle drew before it.
  GameRandom& random() { return random_; }
  GameRandom& expeditionRandom() { return expeditionRandom_; }

  // The run's fixed settings.
  const std::string& domain() const { return domain_; }
  static constexpr int appID = 79;
  static inline const std::string appName = "zemo";
  // The version: sent to the promotion server, printed by --version, and the
  // version of the package.
  static inline const std::string vNo = "1.0.0";
  static inline const std::string push_app_id = "rq-zemo";
  static inline const std::string push_client_id = "1";
  // Opens pages in the device's browser (review, share, other apps).
  const platform::BrowserOpener& browser() const { return browser_; }
  const std::vector<OtherApp>& otherApps() const { return otherApps_; }
  // Puts another app on button `n` (1-based) of the other-apps popup.
  void setOtherApp(int n, OtherApp app) { otherApps_.at(n - 1) = std::move(app); }
  // The platform's share sheets; null when it gives none.
  platform::ShareService* share() const { return share_; }
  bool debug() const { return debug_; }

  // Screen: the stage, and the height of the display it is shown on.
  static constexpr int stageWidth = 640;
  static constexpr int stageHeight = 960;
  int displaynHeight() const { return displaynHeight_; }

  // The stores and the order their writes are flushed.
  GameState& state() { return state_; }
  const GameState& state() const { return state_; }
  // Flushes every store with pending writes, in that order: at the end of
  // each tick, and at once when the app goes to the background or exits.
  void flushStores() { state_.flush(); }

 private:
  // Declared here: the sound presets below read the save store.
  GameState state_;

 public:
  // The balance and master tables, filled at start-up.
  const GameTables& tables() const { return tables_; }
  // The balance formulas the tables come from.
  const Pro& pro() const { return pro_; }
  // Pictures by number (villagers, equipment, monsters).
  BitmapDataMasta& pictures() { return *bitmapDataMasta_; }
  // Music, effects and volume presets (clickSound, ngSound, ... live here).
  MainSound& sound() { return sound_; }
  void setMainSound(int n) { sound_.setMainSound(n); }
  void soundSet(int chudan = 0) { sound_.soundSet(chudan); }

  // Switch requests, taken up between frames; `flg` true counts the switch
  // towards the next interstitial. The expedition sets out for `level`, or
  // resumes the one under way at its own level.
  void toTitle(bool flg = true) { switcher_->request(Scene::kTitle, {}, flg); }
  void toGame(bool flg = true) { switcher_->request(Scene::kGame, {}, flg); }
  void toBoken(int level, bool flg = true) {
    switcher_->request(Scene::kBoken, SceneArgs{1, level}, flg);
  }
  void toBoken(bool flg) = delete;
  SceneSwitcher& switcher() { return *switcher_; }
  const SceneSwitcher& switcher() const { return *switcher_; }
  // The live scenes by kind (null when none); the switcher holds the
  // transition clip.
  TitleScene* titleScene() const { return switcher_->typed().title; }
  GameScene* gameScene() const { return switcher_->typed().game; }
  BokenScene* bokenScene() const { return switcher_->typed().boken; }
  Scene* sceneInSlot(int kind) const { return switcher_->sceneInSlot(kind); }
  bool switching() const { return switcher_->switching(); }

  // The adverts and what decides when they show.
  AdSlots& ads() { return *ads_; }
  // The background, the return and the exit.
  Lifecycle& lifecycle() { return *lifecycle_; }

  // Outside pages: the review page and the share page with `text`.
  void _review();
  void _tw(const std::string& text);
  // Pays the review reward once the player has come back from the review page.
  void review_hainei();

  platform::Stage& stage() { return stage_; }
  platform::Library& library() { return library_; }
  // Shows every text and picture in the language in force: the run's forced
  // one, else the one saved in the settings, else the environment's. Every
  // visible text follows at once.
  void applyLanguage();
  std::int64_t nowMs() const { return stage_.clock().nowMs(); }
  std::int64_t nowSeconds() const { return stage_.clock().epochSeconds(); }

 private:
  void startUp(Scenes scenes, platform::WebViewHost* webViews, platform::HttpClient* http,
               platform::PushService* push, std::filesystem::path appDescriptor,
               std::string pushDomain);
  void workOutDisplayHeight();
  std::string takeMasterField(const std::string& field);

  GameRandom random_;
  GameRandom expeditionRandom_;
  GameRandom timerRandom_;
  std::string domain_;
  platform::BrowserOpener browser_;
  std::vector<OtherApp> otherApps_;
  platform::ShareService* share_ = nullptr;
  bool debug_ = false;
  std::string forcedLang_;
  std::string environmentLang_;
  int tw_ins = 0;
  int displaynHeight_ = 960;

  GameTables tables_;
  Pro pro_;
  std::unique_ptr<Main2> main2_;
  std::unique_ptr<BitmapDataMasta> bitmapDataMasta_;
  MainSound sound_;

  platform::Stage& stage_;
  platform::Library& library_;
  platform::SoundSystem& soundSystem_;
  platform::Container& root_;
  std::filesystem::path dataDir_;
  std::unique_ptr<platform::Clip> masterFields_;
  std::unique_ptr<SceneSwitcher> switcher_;
  std::unique_ptr<AdSlots> ads_;
  std::unique_ptr<Lifecycle> lifecycle_;
  // Tells the player when saving fails; polled after each tick's flush.
  std::unique_ptr<SaveNotice> saveNotice_;
};
