/*
 * Moves the overlay clip between the stage origin and a parking place off stage, driven by the
 * holder's _complete and _error, a 3-second timer and the close button. stat records the holder's
 * verdict as 2 or 9; a time-out leaves it at 0, so a later _start tries the page again.
 */
#include "promo/Zengamen.h"

#include "platform/library/RequiredChild.h"

Zengamen::Zengamen(AdHost& host, const Ad::Env& env, int look) : host_(host) {
  const PromoEnv& e = host_.env();
  clip_ = e.root.addChild(e.library.create("Zengamen"));
  clip_->name = "zengamen";
  haikei_ = platform::requireChild<platform::Clip>(*clip_, "haikei");
  loading_ = platform::requireChild(*clip_, "loading");
  haikei_->gotoAndStop(look == 0 || look == 1 ? 1 : 2);
  haikei_->visible = false;
  handlers_.onPress(*platform::requireChild(*haikei_, "close_btn"),
                    [this] { call_zengamen_stop(false); });
  park();
  adZengamen = std::make_unique<AdZengamen>(
      *this, env,
      "http://" + e.domain + "/app_cm/300x250_disp_ver2.php?app_id=" + std::to_string(e.appID) +
          "&v_no=" + e.vNo);
  // Called only once adZengamen is assigned: a refused address calls _error at once, and _error
  // uses that pointer.
  adZengamen->_set(80, 235);
}

Zengamen::~Zengamen() {
  disarm();
  handlers_.clear();
}

bool Zengamen::placed() const {
  return clip_->x == 0 && clip_->y == 0;
}

void Zengamen::park() {
  clip_->x = -3000;
  clip_->y = -3000;
}

void Zengamen::place() {
  clip_->x = 0;
  clip_->y = 0;
}

void Zengamen::disarm() {
  if (timerKey_) host_.env().stage.timers().cancel(timerKey_);
  timerKey_ = 0;
  timerFlg = 0;
}

void Zengamen::_start() {
  haikei_->visible = false;
  host_.env().root.bringToTop(clip_);
  if (stat == 9) return;
  started_ = true;
  place();
  loading_->visible = true;
  adZengamen->_start();
  // The holder calls _complete from inside its own _start when the page is already loaded, so stat
  // may have become 2 just now.
  if (stat == 2) return;  // already up: no time-out to wait for
  disarm();
  timerKey_ = host_.env().stage.timers().setTimeout(kTimeoutMs, [this] {
    // The timer has fired, so disarm must no longer cancel its key.
    timerKey_ = 0;
    timeUp();
  });
  timerFlg = 1;
}

void Zengamen::_complete() {
  haikei_->visible = true;
  disarm();
  loading_->visible = false;
  stat = 2;
  place();
  host_.call_zengamen_ok();
}

void Zengamen::_error() {
  stat = 9;
  disarm();
  park();
  adZengamen->_stop();
  // A page that failed before the overlay was ever asked for has nothing to
  // give back: the other slots were never paused for it, and an
  // interstitial showing meanwhile stays.
  if (started_) host_.call_zengamen_ng();
}

void Zengamen::timeUp() {
  timerFlg = 0;
  if (stat == 2 || stat == 9) return;
  park();
  adZengamen->_stop();
  host_.call_zengamen_ng();
}

void Zengamen::call_zengamen_stop(bool flg) {
  disarm();
  park();
  adZengamen->_stop();
  host_.call_zengamen_stop(flg);
}

void Zengamen::dismiss() {
  disarm();
  park();
  adZengamen->_stop();
}
