#include "promo/AdSlots.h"

#include "state/SaveKeys.h"

namespace {

bool mentions(const std::string& haystack, const char* needle) {
  return haystack.find(needle) != std::string::npos;
}

}  // namespace

AdSlots::AdSlots(PromoEnv env) : env_(std::move(env)), myDB_(env_) {
  if (env_.webViews)
    adEnv_.emplace(Ad::Env{env_.stage, *env_.webViews, env_.browser, env_.random, env_.domain});
  if (!adEnv_) return;
  // The full-screen advert and the interstitial first: their pages load first.
  zengamen_ = std::make_unique<Zengamen>(*this, *adEnv_, 1);
  const std::string base = "http://" + env_.domain;
  const std::string a = std::to_string(env_.appID);
  interAdMC_ = std::make_unique<InterAdMC>(
      *this, *adEnv_, base + "/ad/zemo/zemo_600_500.php?app_id=" + a + "&v_no=" + env_.vNo);
  ad_fotter_ = std::make_unique<Ad>(
      *this, *adEnv_, base + "/ad/zemo/zemo_fotter.php?app_id=" + a + "&v_no=" + env_.vNo, 10);
  ad_icon1_ = std::make_unique<Ad>(*this, *adEnv_, getIconURL(), 1);
  ad_600_500_ = std::make_unique<Ad>(
      *this, *adEnv_,
      base + "/ad/zemo/zemo_600_500.php?app_id=" + a + "&width=300&v_no=" + env_.vNo, 20);
  // The footer banner's first load starts at start-up.
  ad_fotter_->_setBand(Ad::Edge::kDisplayFotter, 60);
}

AdSlots::~AdSlots() = default;

bool AdSlots::sinsaCheck() {
  if (checkOKFlg == 1) return true;
  if (ad_fotter_ && ad_fotter_->ngFlg == 0 && ad_fotter_->compFlg == 1) {
    checkOKFlg = 1;
    return true;
  }
  return false;
}

bool AdSlots::cm_disp_check(bool intoBoken) {
  // Never into the expedition, before the castle's greeting and the opening
  // have been seen, before the footer banner has loaded once, over another
  // interstitial, or after a return that reset the title count.
  if (!sinsaCheck() || intoBoken) return false;
  const platform::Store& so = env_.state.save();
  if (so.getInt(SaveKeys::firstFlg) == 0 || so.getInt(SaveKeys::op) == 0) return false;
  if (infoDialogFlg == 0 || ad_inter_check() || !interAdMC_) return false;
  // By time, then by count; a try that finds no page restarts both.
  InterAdMC& inter = *interAdMC_;
  const std::int64_t now = env_.stage.clock().epochSeconds();
  if (now - inter.lastCMTime > inter.dispSec && inter._start()) return true;
  if (inter.getInterAdCnt() >= inter.kirikaeCnt && inter._start()) return true;
  return false;
}

std::string AdSlots::getIconURL() const {
  // The icon's background matches the castle picture behind it.
  const char* bgcolor = "BE7D00";
  switch (env_.state.save().getInt(SaveKeys::shiroRank)) {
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
  return "http://" + env_.domain + "/ad/zemo/zemo_icon.php?app_id=" + std::to_string(env_.appID) +
         "&icon_no=1&width=80&bgcolor=" + bgcolor + "&v_no=" + env_.vNo;
}

void AdSlots::ad_chudan_all() {
  if (interAdMC_) interAdMC_->_stop();
  for (Ad* ad : {ad_fotter_.get(), ad_icon1_.get(), ad_600_500_.get()})
    if (ad) ad->_chudan();
}

void AdSlots::ad_active_all() {
  if (interAdMC_) interAdMC_->_stop();
  for (Ad* ad : {ad_fotter_.get(), ad_icon1_.get(), ad_600_500_.get()})
    if (ad) ad->_onActive();
}

bool AdSlots::ad_inter_check() const {
  return interAdMC_ && interAdMC_->dispFlg == 1;
}

bool AdSlots::ad_jisha_zengamen_check() const {
  return zengamen_ && zengamen_->adZengamen->StartFlg == 1;
}

void AdSlots::call_zengamen_ok() {
  if (interAdMC_) interAdMC_->_stop();
  ad_chudan_all();
}

void AdSlots::call_zengamen_ng() {
  if (interAdMC_) interAdMC_->_stop();
  ad_active_all();
}

void AdSlots::call_zengamen_close() {
  if (zengamen_) zengamen_->call_zengamen_stop(false);
}

void AdSlots::call_zengamen_stop(bool) {
  if (!ad_inter_check()) ad_active_all();
}

void AdSlots::zengamenDismiss() {
  if (zengamen_) zengamen_->dismiss();
}

void AdSlots::interRestartTime(std::int64_t now) {
  if (interAdMC_) interAdMC_->lastCMTime = now;
}

void AdSlots::firstTitleActions() {
  const bool iOS = mentions(env_.stage.device().manufacturer, "iOS");
  platform::Store& so = env_.state.save();
  if (so.getInt(SaveKeys::pushFlg) == 0) {
    // Push registration runs on iOS only, and only once whatever its outcome.
    if (iOS) {
      if (!pushRegistrar_)
        pushRegistrar_ = std::make_unique<PushRegistrar>(env_, env_.pushAppId, env_.pushClientId,
                                                         env_.pushDomain);
      pushRegistrar_->_regist();
    }
    so.set(SaveKeys::pushFlg, 1);
    env_.state.flush();
    ++infoDialogFlg;
  } else {
    // The full-screen advert covers the first title of a run.
    if (infoDialogFlg == 0 && zengamen_) zengamen_->_start();
    ++infoDialogFlg;
  }
  if (so.getInt(SaveKeys::install) == 0) myDB_._install(env_.domain, env_.appName, iOS ? 1 : 2);
}
