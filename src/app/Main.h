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

#include "app/MainSound.h"
#include "app/PromoServices.h"
#include "app/SaveNotice.h"
#include "app/Scene.h"
#include "common/Ad.h"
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
#include "state/GameState.h"

class TitleScene;
class GameScene;
class BokenScene;

// The root object of the game: settings, limits, stores, tables, sounds, the
// scene slots and the scene switcher with its transition clip and frame-rate
// gate, and the app's lifecycle. One exists for the whole run, as the root
// container under the stage.
class Main : public platform::Container, public Ad::Owner {
 public:
  // How a scene kind is built, and how the typed pointer to it (`gameScene`
  // and the like) follows the slot. Each game folder adds its own kinds.
  struct SceneKind {
    std::function<std::unique_ptr<Scene>(int sceneNo, Main& main)> build;
    std::function<void(Main& main, Scene* scene)> bind;
  };
  using Scenes = std::map<int, SceneKind>;
  // Builds the full-screen advert and the interstitial (null: none).
  using PromoFactory = std::function<std::unique_ptr<PromoServices>(Main& main)>;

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
    PromoFactory promo;
  };

  Main(platform::Stage& stage, platform::Library& library, platform::SoundSystem& sound,
       Settings settings);
  ~Main() override;

  // The game's random draws: `random` for the rules of play at the castle
  // (villagers), `expeditionRandom` for the expedition's rules, `timerRandom`
  // for values driven by wall-clock timers, so that no stream's draws shift
  // another's sequence. The expedition's stream is seeded with the run's seed
  // itself: the first expedition after a launch with --seed S draws what
  // zemo-sim --seed S draws, whatever the castle drew before it.
  GameRandom random;
  GameRandom expeditionRandom;
  GameRandom timerRandom;

  // Configuration.
  std::string domain;
  const int appID = 79;
  const std::string appName = "zemo";
  // The version: sent to the promotion server, printed by --version, and the
  // version of the package.
  static inline const std::string vNo = "1.0.0";
  std::string push_domain;
  // Opens pages in the device's browser (review, share, other apps).
  platform::BrowserOpener browser;
  std::vector<OtherApp> otherApps;
  // GET requests (install report, push registration) and the advert slots'
  // web views; null when the platform gives none.
  platform::HttpClient* http = nullptr;
  platform::WebViewHost* webViews = nullptr;
  // The platform's push service (null: none) and the descriptor naming the
  // push environment.
  platform::PushService* push = nullptr;
  std::filesystem::path appDescriptor;
  const std::string push_app_id = "rq-zemo";
  const std::string push_client_id = "1";
  // The platform's share sheets; null when it gives none.
  platform::ShareService* share = nullptr;
  int tw_ins = 0, line_ins = 0, fb_ins = 0;
  bool debug = false;

  // Screen.
  const int stageWidth = 640;
  const int stageHeight = 960;
  int displaynHeight = 960;

  // Scene switching.
  int targetClass = 0;
  Scene* targetScene = nullptr;
  Scene* beforeScene = nullptr;
  TitleScene* titleScene = nullptr;
  GameScene* gameScene = nullptr;
  BokenScene* bokenScene = nullptr;
  int nowSceneNo = 1;
  platform::Clip* loading = nullptr;
  int fps = 24;
  int fpsCnt = 0;
  std::int64_t fpsCheckTime = 0;

  // Lifecycle and ad gating.
  int chudanFlg = 0;
  int infoDialogFlg = 0;
  int checkOKFlg = 0;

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
  // Direct handles on the stores, while screens still read them.
  platform::Store* so = nullptr;
  std::array<platform::Store*, 5> yushaSoArr{};
  platform::Store* stageSo = nullptr;

  int selectStage = 1;

  // The balance and master tables, filled at start-up.
  const GameTables& tables() const { return tables_; }
  // The balance formulas the tables come from.
  const Pro& pro() const { return pro_; }
  // Pictures by number (villagers, equipment, monsters).
  BitmapDataMasta& pictures() { return *bitmapDataMasta_; }
  // Music, effects and volume presets (clickSound, ngSound, ... live here).
  MainSound& sound() { return sound_; }

 private:
  GameTables tables_;
  Pro pro_;
  std::unique_ptr<Main2> main2_;
  std::unique_ptr<BitmapDataMasta> bitmapDataMasta_;
  MainSound sound_;

 public:
  // Switch requests; `flg` true counts the switch towards the next interstitial.
  void toTitle(bool flg = true) { toScene(Scene::kTitle, flg); }
  void toGame(bool flg = true) { toScene(Scene::kGame, flg); }
  void toBoken(bool flg = true) { toScene(Scene::kBoken, flg); }

  // Adverts and outside services. Until the footer banner has loaded once in
  // this run, every promotional control stays off.
  bool sinsaCheck();
  bool cm_disp_check();
  void review_hainei();
  std::string getIconURL() const;
  void ad_chudan_all();
  void ad_active_all();
  bool ad_inter_check() const;
  bool ad_jisha_zengamen_check() const;
  void call_zengamen_ok();
  void call_zengamen_ng();
  void call_zengamen_stop(bool flg);
  // Closes the full-screen advert as its close button does.
  void call_zengamen_close();
  void callBackAdOK(int) override {}
  void callBackAdNG(int) override {}
  bool adChudan() const override { return chudanFlg == 1; }
  // The three slots of the run: footer banner, castle icon, results panel.
  // Absent when the platform gave no web views. The screens start and stop
  // them: the footer banner with the castle and expedition screens.
  std::unique_ptr<Ad> ad_fotter;
  std::unique_ptr<Ad> ad_icon1;
  std::unique_ptr<Ad> ad_600_500;
  // What the slots share, for the other advert holders of the run.
  std::optional<Ad::Env> adEnv;
  void _review();
  void _tw(const std::string& text);
  // The full-screen advert and the interstitial, made with the slots.
  std::unique_ptr<PromoServices> promo;

  void setMainSound(int n) { sound_.setMainSound(n); }
  void soundSet(int chudan = 0) { sound_.soundSet(chudan); }

  // Lifecycle notices from the platform.
  void onDeactivate();
  void onActivate();
  void onExiting();
  // Set when the exiting notice has been handled: the platform exits with it.
  std::function<void(int code)> exitApp;

  platform::Stage& stage() { return stage_; }
  platform::Library& library() { return library_; }
  std::int64_t nowMs() const { return stage_.clock().nowMs(); }
  std::int64_t nowSeconds() const { return stage_.clock().epochSeconds(); }

  // The live scene of a kind, whatever its class.
  Scene* sceneInSlot(int kind) const { return kind >= 1 && kind <= 3 ? slots_[kind] : nullptr; }

  // True while the switcher's per-tick handler is attached.
  bool switching() const { return fpsCheckKey_ != 0; }

 private:
  void startUp();
  void workOutDisplayHeight();
  void toScene(int kind, bool flg);
  void fpsCheck();
  // False when the new scene asked for another switch while being built.
  bool replaceScene();
  std::string takeMasterField(const std::string& field);
  void openGate();
  void firstTitleActions();
  void setSlot(int kind, Scene* scene);
  void clearSlotHolding(Scene* scene);

  platform::Stage& stage_;
  platform::Library& library_;
  platform::SoundSystem& soundSystem_;
  int fpsCheckKey_ = 0;
  std::array<Scene*, 4> slots_{};
  Scenes scenes_;
  unsigned requestSerial_ = 0;
  std::filesystem::path dataDir_;
  std::unique_ptr<platform::Clip> masterFields_;
  PromoFactory promoFactory_;
  // Tells the player when saving fails; polled after each tick's flush.
  std::unique_ptr<SaveNotice> saveNotice_;
  void createAds();
};
