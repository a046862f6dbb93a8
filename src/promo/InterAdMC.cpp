/*
 * Keeps two slots behind a hidden clip and shows the fresher ready one on top when _start is
 * called. Every start attempt, and a _stop that closes a showing advert, sets lastCMTime to now
 * and the saved switch count to zero; callers judge from these two values whether the next one is
 * due.
 */
#include "promo/InterAdMC.h"

#include "platform/display/Shape.h"
#include "platform/library/RequiredChild.h"
#include "state/SaveKeys.h"

InterAdMC::InterAdMC(AdHost& owner, const Ad::Env& env, std::string address)
    : host(owner), url(std::move(address)) {
  const PromoEnv& e = host.env();
  clip_ = e.root.addChild(e.library.create("InterAdMC"));
  clip_->name = "interAdMC";
  clip_->visible = false;
  // The dummy shape is never seen; it only lends both slots their position and size.
  auto* dummy = platform::requireChild<platform::Shape>(*clip_, "ad_dummy");
  dummy->visible = false;
  const int x = int(dummy->x + dummy->rect.x);
  const int y = int(dummy->y + dummy->rect.y);
  const int w = int(dummy->rect.width);
  const int h = int(dummy->rect.height);
  ad1 = std::make_unique<Ad>(host, env, url, 999);
  ad2 = std::make_unique<Ad>(host, env, url, 999);
  ad1->_set(x, y, w, h, 3600);
  ad2->_setOnly(x, y, w, h, 3600);
  ad = ad1.get();
  lastCMTime = host.env().stage.clock().epochSeconds();
  timerKey_ = host.env().stage.timers().setInterval(kRefreshMs, [this] { refresh(); });
}

InterAdMC::~InterAdMC() {
  if (timerKey_) host.env().stage.timers().cancel(timerKey_);
  handlers_.clear();
}

void InterAdMC::interAdCntAdd() {
  host.env().state.save().set(SaveKeys::interAdCnt, getInterAdCnt() + 1);
  // Written out at once, so the count carries over to the next run.
  host.env().state.flush();
}

void InterAdMC::interAdCntClear() {
  host.env().state.save().set(SaveKeys::interAdCnt, 0);
  host.env().state.flush();
}

int InterAdMC::getInterAdCnt() const {
  return int(host.env().state.save().getInt(SaveKeys::interAdCnt));
}

bool InterAdMC::_start() {
  // Reset before the readiness check, so an attempt that finds no ready page also has to wait out
  // the time or the switches again.
  lastCMTime = host.env().stage.clock().epochSeconds();
  interAdCntClear();
  const bool r1 = ready(*ad1), r2 = ready(*ad2);
  if (!r1 && !r2) return false;
  if (r1 && r2) {
    ad = ad1->timeStamp > ad2->timeStamp ? ad1.get() : ad2.get();
  } else {
    ad = r1 ? ad1.get() : ad2.get();
  }
  host.call_zengamen_close();
  host.ad_chudan_all();
  dispFlg = 1;
  clip_->visible = true;
  ad->_start();
  host.env().root.bringToTop(clip_);
  clip_->gotoAndStop(1);
  auto* close = platform::requireChild(*clip_, "close_btn");
  // The old handler goes first, so that repeated showings do not pile up handlers on the button.
  handlers_.remove(*close);
  handlers_.onRelease(*close, [this] { _tap(); });
  return true;
}

void InterAdMC::_tap() {
  clip_->visible = false;
  ad->_stop();
  host.ad_active_all();
  dispFlg = 0;
}

// Unlike _tap, this does not call ad_active_all, and it does nothing when no advert is up.
void InterAdMC::_stop() {
  if (dispFlg != 1) return;
  clip_->visible = false;
  ad->_stop();
  dispFlg = 0;
  lastCMTime = host.env().stage.clock().epochSeconds();
  interAdCntClear();
}

void InterAdMC::refresh() {
  if (host.adChudan()) return;
  // The older page is renewed; while one is up, the one on screen is never
  // reloaded under the player.
  Ad* older = ad1->timeStamp > ad2->timeStamp ? ad2.get() : ad1.get();
  if (dispFlg == 1 && older == ad) older = ad == ad1.get() ? ad2.get() : ad1.get();
  older->_reload();
}
