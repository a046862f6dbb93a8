#include "app/Main.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "common/MyUtil.h"
#include "platform/display/Msg.h"
#include "platform/display/TextField.h"
#include "platform/library/RequiredChild.h"
#include "platform/log/Log.h"
#include "platform/net/UrlEscape.h"
#include "platform/store/FileMedium.h"
#include "state/CastleRules.h"
#include "state/SaveKeys.h"

namespace {

bool mentions(const std::string& haystack, const char* needle) {
  return haystack.find(needle) != std::string::npos;
}

}  // namespace

Main::Main(platform::Stage& stage, platform::Library& library, platform::SoundSystem& soundSystem,
           Settings settings, platform::Container& root)
    :  // 1. The save store first, then the effect sounds and presets.
      state_(settings.storeMedium ? settings.storeMedium
                                  : std::make_shared<platform::FileMedium>(settings.dataDir)),
      domain_(settings.domain),
      browser_(std::move(settings.browserLauncher)),
      otherApps_(settings.otherApps),
      share_(settings.share),
      debug_(settings.debug),
      forcedLang_(settings.lang),
      environmentLang_(settings.environmentLang),
      sound_(soundSystem, state_.save()),
      stage_(stage),
      library_(library),
      soundSystem_(soundSystem),
      root_(root) {
  dataDir_ = settings.dataDir;
  if (settings.writeInBackground) state_.writeInBackground();
  const std::uint32_t seed = settings.seed ? *settings.seed : std::random_device{}();
  random_.seed(seed);
  expeditionRandom_.seed(seed);
  // A different but equally fixed sequence for the timer-driven stream.
  timerRandom_.seed(seed ^ 0x9e3779b9u);
  startUp(std::move(settings.scenes), settings.webViews, settings.http, settings.push,
          settings.appDescriptor, settings.push_domain);
}

Main::~Main() {
  // An orderly end loses no write.
  flushStores();
  stage_.onTickEnd = nullptr;
}

void Main::startUp(Scenes scenes, platform::WebViewHost* webViews, platform::HttpClient* http,
                   platform::PushService* push, std::filesystem::path appDescriptor,
                   std::string pushDomain) {
  // 2. Balance tables, in the order the monster gold needs.
  tables_.monsHPArray = pro_.getMonsHPArray();
  tables_.monsPointArray = pro_.getMonsPointArray();
  tables_.murabitoHPArray = pro_.getMurabitoHP(Limits::lvMax);
  tables_.shiroMoneyArray = pro_.getShiroMoney(Limits::maxShiroRank);
  bitmapDataMasta_ = std::make_unique<BitmapDataMasta>(library_);

  // 3. The master-table reader; the switcher and the frame rate to come back to.
  main2_ = std::make_unique<Main2>(
      tables_, [this](const std::string& field) { return takeMasterField(field); });
  SceneSwitcher::Hooks hooks;
  hooks.counted = [this] {
    // A counted switch towards the next interstitial, kept at once.
    platform::Store& save = state_.save();
    save.set(SaveKeys::interAdCnt, save.getInt(SaveKeys::interAdCnt) + 1);
    flushStores();
  };
  hooks.leaving = [this] {
    // A full-screen advert on screen or still loading goes with the old scene.
    if (ads_->ad_jisha_zengamen_check()) ads_->zengamenDismiss();
  };
  hooks.holdGate = [this] {
    return ads_->ad_inter_check() || ads_->cm_disp_check(switcher_->targetKind() == Scene::kBoken);
  };
  hooks.opening = [this](Scene& scene) {
    if (scene.kind() == Scene::kTitle) ads_->firstTitleActions();
  };
  switcher_ = std::make_unique<SceneSwitcher>(stage_, root_, *this, std::move(scenes), hooks);
  switcher_->setFps(static_cast<int>(stage_.frameRate()));

  // 4-5. Stage set-up is the platform's; the lifecycle handlers come with the
  // lifecycle, below.

  // 6. Visible height.
  workOutDisplayHeight();

  // 7. Adverts: until the footer banner loads, sinsaCheck() stays false and
  // every advert stays off.
  ads_ = std::make_unique<AdSlots>(
      PromoEnv{.stage = stage_,
               .library = library_,
               .root = root_,
               .state = state_,
               .random = timerRandom_,
               .browser = browser_,
               .webViews = webViews,
               .http = http,
               .push = push,
               .appDescriptor = std::move(appDescriptor),
               .domain = domain_,
               .pushDomain = std::move(pushDomain),
               .appID = appID,
               .appName = appName,
               .vNo = vNo,
               .pushAppId = push_app_id,
               .pushClientId = push_client_id,
               .background = [this] { return lifecycle_ && lifecycle_->chudanFlg() == 1; }});
  lifecycle_ = std::make_unique<Lifecycle>(stage_, soundSystem_, sound_, state_, *switcher_, *ads_,
                                           [this] { review_hainei(); });

  // 8. Sound.
  sound_.mainSoundFlg = 0;
  soundSet();
  if (mentions(stage_.device().manufacturer, "iOS")) soundSystem_.setAmbientMode();

  // 9. Stores; what a tick asked for is taken up at its end, before the
  // stores are written.
  state_.open();
  applyLanguage();
  saveNotice_ = std::make_unique<SaveNotice>(root_, library_, state_.medium()->health());
  stage_.onTickEnd = [this] {
    switcher_->applyPending();
    flushStores();
    saveNotice_->poll();
  };

  // 10. Master tables from the layout's text fields.
  masterFields_ = library_.create("MasterFields");
  main2_->setMsgMasta();
  masterFields_.reset();

  // The transition clip lives on the root with the art.
  switcher_->addLoading(library_.create("Loading"));

  // 11-12. The first title is taken up as start-up ends.
  toTitle(false);
  review_hainei();
  switcher_->applyPending();
}

std::string Main::takeMasterField(const std::string& field) {
  auto* tf = platform::requireChild<platform::TextField>(*masterFields_, field);
  std::string text = tf->text();
  // Each field is taken off the screen once read.
  masterFields_->removeChild(tf);
  return text;
}

void Main::applyLanguage() {
  const int chosen = state_.setting(GameState::Setting::kLanguage);
  std::string lang = environmentLang_;
  if (chosen == GameState::kJapanese) lang = "ja";
  if (chosen == GameState::kEnglish) lang = "en";
  if (!forcedLang_.empty()) lang = forcedLang_;
  library_.translator().setLanguage(lang);
}

void Main::workOutDisplayHeight() {
  const auto& dev = stage_.device();
  displaynHeight_ = stageHeight;
  if (dev.screenWidth > 0) {
    const double r = double(dev.screenHeight) / double(dev.screenWidth);
    const double s = double(stageHeight) / double(stageWidth);
    if (r > s) displaynHeight_ = static_cast<int>(r * stageWidth);
  }
  if (mentions(dev.os, "Windows")) displaynHeight_ = stageHeight;
}

std::vector<Main::OtherApp> Main::defaultOtherApps() {
  using platform::N_;
  return {{"rq-tsuri", N_("さかなつり")},    {"rq-hoshi", N_("ほしぞら")},
          {"rq-hatake", N_("はたけ日記")},   {"rq-cake", N_("ケーキ屋さん")},
          {"rq-kusuri", N_("くすり屋さん")}, {"rq-rocket", N_("ロケット")},
          {"rq-neko", N_("ねこの町")}};
}

void Main::_review() {
  MyUtil::webOpen(browser_,
                  "http://" + domain_ + "/api_v1/review.php?app_id=" + std::to_string(appID));
}

void Main::_tw(const std::string& text) {
  MyUtil::webOpen(browser_, "http://" + domain_ + "/api_v1/tw_ver2.php?app_id=" +
                                std::to_string(appID) + "&tw_ins=" + std::to_string(tw_ins) +
                                "&in_msg=" + platform::escapeMultiByte(text));
}

void Main::review_hainei() {
  if (!CastleRules(state_, tables_, pro_).payReviewReward()) return;
  if (Scene* castle = sceneInSlot(Scene::kGame)) castle->stateChanged();
}
