#include "app/Main.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "common/MyUtil.h"
#include "platform/display/TextField.h"
#include "platform/library/AssetError.h"
#include "platform/library/RequiredChild.h"
#include "platform/log/Log.h"
#include "platform/net/UrlEscape.h"
#include "platform/store/FileMedium.h"
#include "state/SaveData.h"
#include "state/SaveKeys.h"

namespace {

bool mentions(const std::string& haystack, const char* needle) {
  return haystack.find(needle) != std::string::npos;
}

}  // namespace

Main::Main(platform::Stage& stage, platform::Library& library, platform::SoundSystem& soundSystem,
           Settings settings)
    : domain(settings.domain),
      push_domain(settings.push_domain),
      browser(std::move(settings.browserLauncher)),
      otherApps(settings.otherApps),
      http(settings.http),
      webViews(settings.webViews),
      push(settings.push),
      appDescriptor(settings.appDescriptor),
      share(settings.share),
      debug(settings.debug),
      // 1. The save store first, then the effect sounds and presets.
      state_(settings.storeMedium ? settings.storeMedium
                                  : std::make_shared<platform::FileMedium>(settings.dataDir)),
      so(&state_.save()),
      sound_(soundSystem, *so),
      stage_(stage),
      library_(library),
      soundSystem_(soundSystem) {
  name = "main";
  dataDir_ = settings.dataDir;
  scenes_ = std::move(settings.scenes);
  promoFactory_ = std::move(settings.promo);
  const std::uint32_t seed = settings.seed ? *settings.seed : std::random_device{}();
  random.seed(seed);
  expeditionRandom.seed(seed);
  // A different but equally fixed sequence for the timer-driven stream.
  timerRandom.seed(seed ^ 0x9e3779b9u);
  startUp();
}

Main::~Main() {
  // An orderly end loses no write.
  flushStores();
  stage_.onTickEnd = nullptr;
  if (fpsCheckKey_) stage_.removeTickListener(fpsCheckKey_);
  stage_.onActivate = nullptr;
  stage_.onDeactivate = nullptr;
  stage_.onExiting = nullptr;
}

void Main::startUp() {
  // 2. Balance tables, in the order the monster gold needs.
  tables_.monsHPArray = pro_.getMonsHPArray();
  tables_.monsPointArray = pro_.getMonsPointArray();
  tables_.murabitoHPArray = pro_.getMurabitoHP(Limits::lvMax);
  tables_.shiroMoneyArray = pro_.getShiroMoney(Limits::maxShiroRank);
  bitmapDataMasta_ = std::make_unique<BitmapDataMasta>(library_);

  // 3. The master-table reader; the frame rate to come back to.
  main2_ = std::make_unique<Main2>(
      tables_, [this](const std::string& field) { return takeMasterField(field); });
  fps = static_cast<int>(stage_.frameRate());

  // 4-5. Stage set-up is the platform's; lifecycle handlers.
  stage_.onActivate = [this] { onActivate(); };
  stage_.onDeactivate = [this] { onDeactivate(); };
  stage_.onExiting = [this] { onExiting(); };

  // 6. Visible height.
  workOutDisplayHeight();

  // 7. Adverts: until the footer banner loads, sinsaCheck() stays false and
  // every advert stays off.
  createAds();

  // 8. Sound.
  sound_.mainSoundFlg = 0;
  soundSet();
  if (mentions(stage_.device().manufacturer, "iOS")) soundSystem_.setAmbientMode();

  // 9. Stores.
  state_.open();
  for (int n = 1; n <= Limits::yushaMax; ++n) yushaSoArr[n] = &state_.hero(n);
  stageSo = &state_.floors();
  saveNotice_ = std::make_unique<SaveNotice>(*this, library_, state_.medium()->health());
  stage_.onTickEnd = [this] {
    flushStores();
    saveNotice_->poll();
  };

  // 10. Master tables from the layout's text fields.
  masterFields_ = library_.create("MasterFields");
  main2_->setMsgMasta();
  masterFields_.reset();

  // The transition clip lives on the root with the art.
  loading = addChild(library_.create("Loading"));
  loading->name = "loading";

  // 11-12.
  toTitle(false);
  review_hainei();
}

std::string Main::takeMasterField(const std::string& field) {
  auto* tf = platform::requireChild<platform::TextField>(*masterFields_, field);
  std::string text = tf->text();
  // Each field is taken off the screen once read.
  masterFields_->removeChild(tf);
  return text;
}

void Main::workOutDisplayHeight() {
  const auto& dev = stage_.device();
  displaynHeight = stageHeight;
  if (dev.screenWidth > 0) {
    const double r = double(dev.screenHeight) / double(dev.screenWidth);
    const double s = double(stageHeight) / double(stageWidth);
    if (r > s) displaynHeight = static_cast<int>(r * stageWidth);
  }
  if (mentions(dev.os, "Windows")) displaynHeight = stageHeight;
}

// ---- Scene switching -------------------------------------------------------

void Main::toScene(int kind, bool flg) {
  targetClass = kind;
  nowSceneNo = 1;
  ++requestSerial_;
  if (flg) {
    // A counted switch towards the next interstitial, kept at once.
    so->set(SaveKeys::interAdCnt, so->getInt(SaveKeys::interAdCnt) + 1);
    flushStores();
  }
  if (targetScene) {
    beforeScene = targetScene;
    targetScene->_remove();
  }
  // A full-screen advert on screen or still loading goes with the old scene.
  if (ad_jisha_zengamen_check()) promo->zengamenDismiss();
  fps = 24;
  stage_.setFrameRate(24);
  fpsCheckTime = nowMs();
  fpsCnt = 0;
  if (!fpsCheckKey_) fpsCheckKey_ = stage_.addTickListener([this] { fpsCheck(); });
  setChildIndex(loading, numChildren() - 1);
  loading->gotoAndPlay(2);
}

void Main::fpsCheck() {
  ++fpsCnt;
  if (loading->currentFrame() < 10) return;
  if (loading->currentFrame() == 10) {
    if (!replaceScene()) return;
  }
  if (fpsCnt >= fps / 4.0 * 0.8) {
    if (nowMs() - fpsCheckTime <= 1000 / 4) {
      openGate();
    } else {
      fpsCnt = 0;
      fpsCheckTime = nowMs();
    }
  }
}

bool Main::replaceScene() {
  if (beforeScene) {
    Scene* old = beforeScene;
    clearSlotHolding(old);
    if (targetScene == old) targetScene = nullptr;
    beforeScene = nullptr;
    removeChild(old);  // destroyed here
  }
  const unsigned serial = requestSerial_;
  const int kind = targetClass;
  auto kindIt = scenes_.find(kind);
  if (kindIt == scenes_.end() || !kindIt->second.build)
    throw platform::AssetError("scenes", std::to_string(kind),
                               "no scene of this kind was assembled");
  std::unique_ptr<Scene> built = kindIt->second.build(nowSceneNo, *this);
  Scene* scene = addChild(std::move(built));
  setSlot(kind, scene);
  targetScene = scene;
  setChildIndex(loading, numChildren() - 1);
  if (requestSerial_ != serial) {
    // The scene asked for another one while it was being built: the new
    // request has restarted the transition, and this scene goes down unstarted
    // at its next frame 10, as any scene superseded before its start.
    beforeScene = scene;
    scene->_remove();
    return false;
  }
  loading->gotoAndStop(11);
  return true;
}

void Main::openGate() {
  if (ad_inter_check() || cm_disp_check()) {
    loading->gotoAndStop(11);
    return;
  }
  loading->gotoAndPlay(11);
  if (targetScene && targetScene->kind() == Scene::kTitle) firstTitleActions();
  stage_.removeTickListener(fpsCheckKey_);
  fpsCheckKey_ = 0;
  if (targetScene) targetScene->_start();
}

void Main::firstTitleActions() {
  const bool iOS = mentions(stage_.device().manufacturer, "iOS");
  if (so->getInt(SaveKeys::pushFlg) == 0) {
    // Push registration runs on iOS only, and only once whatever its outcome.
    if (iOS && promo) promo->pushRegist();
    so->set(SaveKeys::pushFlg, 1);
    flushStores();
    ++infoDialogFlg;
  } else {
    // The full-screen advert covers the first title of a run.
    if (infoDialogFlg == 0 && promo) promo->zengamenStart();
    ++infoDialogFlg;
  }
  if (so->getInt(SaveKeys::install) == 0 && promo) promo->install(iOS ? 1 : 2);
}

void Main::setSlot(int kind, Scene* scene) {
  if (kind < 1 || kind > 3) return;
  slots_[kind] = scene;
  auto it = scenes_.find(kind);
  if (it != scenes_.end() && it->second.bind) it->second.bind(*this, scene);
}

void Main::clearSlotHolding(Scene* scene) {
  for (int kind = 1; kind <= 3; ++kind) {
    if (slots_[kind] == scene) setSlot(kind, nullptr);
  }
}

// ---- Adverts and outside services ----------------------------------------

void Main::createAds() {
  if (webViews) adEnv.emplace(Ad::Env{stage_, *webViews, browser, timerRandom, domain});
  // The full-screen advert and the interstitial first: their pages load first.
  if (promoFactory_) promo = promoFactory_(*this);
  if (!webViews) return;
  const std::string base = "http://" + domain;
  const std::string a = std::to_string(appID);
  ad_fotter = std::make_unique<Ad>(
      *this, *adEnv, base + "/ad/zemo/zemo_fotter.php?app_id=" + a + "&v_no=" + vNo, 10);
  ad_icon1 = std::make_unique<Ad>(*this, *adEnv, getIconURL(), 1);
  ad_600_500 = std::make_unique<Ad>(
      *this, *adEnv, base + "/ad/zemo/zemo_600_500.php?app_id=" + a + "&width=300&v_no=" + vNo, 20);
  // The footer banner's first load starts at start-up.
  ad_fotter->_setDisplayFotter(60);
}

bool Main::sinsaCheck() {
  if (checkOKFlg == 1) return true;
  if (ad_fotter && ad_fotter->ngFlg == 0 && ad_fotter->compFlg == 1) {
    checkOKFlg = 1;
    return true;
  }
  return false;
}

bool Main::cm_disp_check() {
  // Never into the expedition, before the castle's greeting and the opening
  // have been seen, before the footer banner has loaded once, over another
  // interstitial, or after a return that reset the title count.
  if (!sinsaCheck() || targetClass == Scene::kBoken) return false;
  if (so->getInt(SaveKeys::firstFlg) == 0 || so->getInt(SaveKeys::op) == 0) return false;
  if (infoDialogFlg == 0 || ad_inter_check() || !promo) return false;
  // By time, then by count; a try that finds no page restarts both.
  if (promo->interDueByTime(nowSeconds()) && promo->interStart()) return true;
  if (promo->interDueByCount() && promo->interStart()) return true;
  return false;
}

std::string Main::getIconURL() const {
  // The icon's background matches the castle picture behind it.
  const char* bgcolor = "BE7D00";
  switch (so->getInt(SaveKeys::shiroRank)) {
    case 5:
      bgcolor = "808080";
      break;
    case 6:
      bgcolor = "A89D84";
      break;
    case 7:
      bgcolor = "4F6B7B";
      break;
    case 8:
      bgcolor = "777739";
      break;
    case 9:
      bgcolor = "A87A51";
      break;
    case 10:
      bgcolor = "956134";
      break;
    default:
      break;
  }
  return "http://" + domain + "/ad/zemo/zemo_icon.php?app_id=" + std::to_string(appID) +
         "&icon_no=1&width=80&bgcolor=" + bgcolor + "&v_no=" + vNo;
}

void Main::ad_chudan_all() {
  if (promo) promo->interStop();
  for (Ad* ad : {ad_fotter.get(), ad_icon1.get(), ad_600_500.get()})
    if (ad) ad->_chudan();
}

void Main::ad_active_all() {
  if (promo) promo->interStop();
  for (Ad* ad : {ad_fotter.get(), ad_icon1.get(), ad_600_500.get()})
    if (ad) ad->_onActive();
}
bool Main::ad_inter_check() const {
  return promo && promo->interUp();
}
bool Main::ad_jisha_zengamen_check() const {
  return promo && promo->zengamenWanted();
}
void Main::call_zengamen_ok() {
  if (promo) promo->interStop();
  ad_chudan_all();
}
void Main::call_zengamen_ng() {
  if (promo) promo->interStop();
  ad_active_all();
}
void Main::call_zengamen_close() {
  if (promo) promo->zengamenClose();
}
void Main::call_zengamen_stop(bool) {
  if (!ad_inter_check()) ad_active_all();
}

std::vector<Main::OtherApp> Main::defaultOtherApps() {
  return {{"rq-tsuri", "さかなつり"},  {"rq-hoshi", "ほしぞら"},      {"rq-hatake", "はたけ日記"},
          {"rq-cake", "ケーキ屋さん"}, {"rq-kusuri", "くすり屋さん"}, {"rq-rocket", "ロケット"},
          {"rq-neko", "ねこの町"}};
}

void Main::_review() {
  MyUtil::webOpen(browser,
                  "http://" + domain + "/api_v1/review.php?app_id=" + std::to_string(appID));
}

void Main::_tw(const std::string& text) {
  MyUtil::webOpen(browser, "http://" + domain + "/api_v1/tw_ver2.php?app_id=" +
                               std::to_string(appID) + "&tw_ins=" + std::to_string(tw_ins) +
                               "&in_msg=" + platform::escapeMultiByte(text));
}

void Main::review_hainei() {
  if (so->getInt(SaveKeys::review) != 1) return;
  so->set(SaveKeys::review, 2);
  // Capped at once, as every stone count is: a full purse loses the excess.
  so->set(SaveKeys::ishi1,
          std::min<std::int64_t>(so->getInt(SaveKeys::ishi1) + 100, Limits::maxPoint));
  // The reward and its state reach the disk together, at once.
  flushStores();
  if (Scene* castle = sceneInSlot(Scene::kGame)) castle->showIshi1(so->getInt(SaveKeys::ishi1));
}

// ---- Lifecycle -------------------------------------------------------------

void Main::onDeactivate() {
  chudanFlg = 1;
  for (int kind = Scene::kTitle; kind <= Scene::kBoken; ++kind) {
    if (Scene* scene = sceneInSlot(kind)) scene->_deactivate();
  }
  sound_.stopMusic();
  ad_chudan_all();
  soundSet(1);
  so->set(SaveKeys::lastAppData, nowSeconds());
  fps = static_cast<int>(stage_.frameRate());
  stage_.setFrameRate(0);
  // No tick comes while in the background, and the app may be killed there.
  flushStores();
}

void Main::onActivate() {
  if (chudanFlg == 0) return;
  chudanFlg = 0;
  stage_.setFrameRate(fps);
  if (promo) promo->interRestartTime(nowSeconds());
  if (mentions(stage_.device().manufacturer, "iOS")) soundSystem_.setAmbientMode();
  soundSet();
  setMainSound(99);
  review_hainei();
  const std::int64_t last = so->getInt(SaveKeys::lastAppData);
  if (last != 0 && nowSeconds() - last >= 15 * 60) {
    infoDialogFlg = 0;
    if (so->getInt(SaveKeys::bokenStat) == 1) {
      toBoken(false);
    } else {
      toGame(false);
    }
    return;
  }
  if (!ad_jisha_zengamen_check() && !ad_inter_check()) ad_active_all();
}

void Main::onExiting() {
  so->set(SaveKeys::lastAppData, nowSeconds());
  flushStores();
  if (exitApp) exitApp(0);
}
