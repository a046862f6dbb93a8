/*
 * Keeps one web page loaded in a view over the stage and moves that view between its rectangle and
 * a spot above the screen. Placing the slot stores the rectangle and can start a load; starting it
 * allows the page to be seen. The view's complete or error notice then settles the flags that the
 * placing, starting and resuming calls read. A one-second timer counts towards the next load, and
 * the owner hears when the slot shows or fails.
 */
#include "promo/Ad.h"

#include <algorithm>

#include "common/MyUtil.h"
#include "platform/net/Url.h"

namespace {

constexpr int kStageW = 640;
constexpr int kStageH = 960;

bool contains(const std::string& s, const char* needle) {
  return s.find(needle) != std::string::npos;
}

// The address without its cache-buster, when one stands after the first character.
std::string cutXram(const std::string& address) {
  const auto at = address.find("&xram=");
  return at != std::string::npos && at > 0 ? address.substr(0, at) : address;
}

}  // namespace

Ad::Ad(Owner& owner, const Env& env, std::string url, int adNo)
    : adUrl(std::move(url)), AdNo(adNo), owner_(owner), env_(env), view_(env.views.create()) {
  view_->onComplete = [this] { onComplete(); };
  view_->onError = [this] { onError(); };
  view_->onLocationChanging = [this](const std::string& next) {
    const Nav nav = locationChanging(next);
    if (nav == Nav::kBrowser) MyUtil::webOpen(env_.browser, next);
    return nav == Nav::kAllow;
  };
  hide();
}

Ad::~Ad() {
  stopTimer();
  // The callbacks hold `this`, so they are cleared before the view is destroyed.
  view_->onComplete = nullptr;
  view_->onError = nullptr;
  view_->onLocationChanging = nullptr;
}

bool Ad::badTitle(const std::string& title) {
  return title.empty() || contains(title, "404") || contains(title, "Not") ||
         contains(title, "ページが");
}

bool Ad::shown() const {
  const platform::Rect r = view_->viewport();
  return !r.empty() && r.x == adX && r.y == adY && r.width == adW && r.height == adH;
}

// Moves the view only; callers tell the owner themselves, and _setOnly does not.
void Ad::show() {
  view_->setViewport({double(adX), double(adY), double(adW), double(adH)});
}

void Ad::hide() {
  // Moved above the screen; the page stays loaded.
  view_->setViewport({double(adX), -1000.0, double(adW), double(adH)});
}

// ---- Placing ---------------------------------------------------------------

void Ad::_setOnly(int x, int y, int w, int h, int reloadSec) {
  adX = x;
  adY = y;
  adW = w;
  adH = h;
  reload_sec = reloadSec;
  if (StartFlg == 1 && compFlg == 1 && ngFlg == 0) {
    show();
  } else {
    hide();
  }
}

void Ad::_set(int x, int y, int w, int h, int reloadSec) {
  _setOnly(x, y, w, h, reloadSec);
  // ngFlg 99 means nothing was loaded yet, so the first _set starts loading even before _start.
  // With reloadSec 60 and timerCnt 12, a good page is only moved.
  if (ngFlg == 1 || ngFlg == 99 || timerCnt >= reload_sec) _reload();
}

Ad::Band Ad::band() const {
  const auto& dev = env_.stage.device();
  Band b{0, kStageW, 0, 0};
  // Without a known screen size the band spans the stage, and the divisions below never see a
  // zero.
  if (dev.screenWidth <= 0 || dev.screenHeight <= 0) return b;
  // Compared as cross products so that equal ratios are equal exactly.
  const long long rs = 1LL * dev.screenHeight * kStageW;
  const long long rd = 1LL * kStageH * dev.screenWidth;
  // Screen wider than the stage: 960x960 gives cmX 960 and sa2 160, so the band runs from x -160
  // and is 960 wide.
  if (rs < rd) {
    const int cmX = int(double(dev.screenWidth) / dev.screenHeight * kStageH);
    const int sa2 = (cmX - kStageW) / 2;
    b.x = -sa2;
    b.width = cmX;
  } else if (rs > rd) {
    // Screen taller than the stage: 640x1280 gives cmY 1280 and sa 160, so kDisplayHeader lands at
    // y -160 and kDisplayFotter at 1020.
    const int cmY = int(double(dev.screenHeight) / dev.screenWidth * kStageW);
    b.sa = (cmY - kStageH) / 2;
    b.tall = 1;
  }
  return b;
}

void Ad::_setBand(Edge edge, int reloadSec, bool load) {
  const Band b = band();
  int y = 0;
  switch (edge) {
    case Edge::kStageHeader:
      y = b.tall;
      break;
    case Edge::kStageFotter:
      y = kStageH - 100 - b.tall;
      break;
    case Edge::kDisplayHeader:
      y = -b.sa;
      break;
    case Edge::kDisplayFotter:
      y = kStageH + b.sa - 100;
      break;
    case Edge::kDisplayFotter2:
      y = kStageH + b.sa - 180;
      break;
  }
  if (load) {
    _set(b.x, y, b.width, 100, reloadSec);
  } else {
    _setOnly(b.x, y, b.width, 100, reloadSec);
  }
}
void Ad::_setDisplayBanner(int y, int r) {
  const Band b = band();
  _set(b.x, y, b.width, 100, r);
}
void Ad::_setOnlyDisplayBanner(int y, int r) {
  const Band b = band();
  _setOnly(b.x, y, b.width, 100, r);
}

// ---- Running ---------------------------------------------------------------

void Ad::load() {
  // Joined with "&", so adUrl must already carry a query.
  adUrl_ram = adUrl + "&xram=" + std::to_string(MyUtil::xGetRandom(env_.random, 1, 1000));
  if (!platform::Url::parse(adUrl_ram)) {
    // Not even asked for.
    pending_ = false;
    hide();
    owner_.callBackAdNG(AdNo);
    ngFlg = 1;
    return;
  }
  view_->load(adUrl_ram);
  loadNo_ = view_->loadNumber();
  pending_ = true;
}

// Doesn't hide the view: an advert on show stays up while its successor loads. With compFlg at 0,
// though, a _setOnly in the meantime hides it.
void Ad::_reload() {
  timerCnt = 0;
  ngFlg = 0;
  compFlg = 0;
  load();
}

void Ad::startTimer() {
  // Never more than one timer per slot.
  stopTimer();
  timerKey_ = env_.stage.timers().setInterval(1000, [this] { timerTick(); });
  timerFlg = 1;
}

void Ad::stopTimer() {
  // Key 0 stands for no timer, as Timers hands out keys from 1.
  if (timerKey_) env_.stage.timers().cancel(timerKey_);
  timerKey_ = 0;
  timerFlg = 0;
}

void Ad::_start() {
  StartFlg = 1;
  if (ngFlg == 0 && compFlg == 1) {
    show();
    owner_.callBackAdOK(AdNo);
  } else if (ngFlg == 1 || ngFlg == 99) {
    _reload();
  }
  // Place the slot before starting it: reload_sec decides whether the timer runs, and onComplete
  // shows a page only while it does.
  if (reload_sec > 0 && timerFlg == 0) startTimer();
}

// The timer keeps counting while stopped. With reload_sec 60, a stop at 50 lasting 30 ticks leaves
// 80, so the first tick after _start reloads.
void Ad::_stop() {
  StartFlg = 0;
  owner_.callBackAdNG(AdNo);
  hide();
}

// StartFlg is kept so that _onActive knows whether to resume. A load finishing during the pause
// stays hidden because timerFlg is 0, but sets compFlg, and _onActive then shows it.
void Ad::_chudan() {
  hide();
  owner_.callBackAdNG(AdNo);
  if (timerFlg == 1) stopTimer();
}

void Ad::_onActive() {
  if (StartFlg == 1 && compFlg == 1 && ngFlg == 0) {
    show();
    owner_.callBackAdOK(AdNo);
  } else if (StartFlg == 1 && ngFlg == 1) {
    _reload();
  }
  if (timerFlg == 0 && StartFlg == 1) startTimer();
}

void Ad::timerTick() {
  if (owner_.adChudan()) return;
  ++timerCnt;
  // A failed page is retried after reload_sec_ng ticks, a good one renewed after reload_sec: 10
  // against 60, for example.
  if (timerCnt < (ngFlg == 1 ? reload_sec_ng : reload_sec)) return;
  if (StartFlg == 0) return;
  _reload();
}

void Ad::onComplete() {
  if (!pending_ || view_->loadNumber() < loadNo_) return;
  pending_ = false;
  if (ngFlg == 1) {
    hide();
    return;
  }
  // A server's not-found page can still load as a complete page, so the title decides too.
  if (badTitle(view_->title())) {
    ngFlg = 1;
    hide();
    owner_.callBackAdNG(AdNo);
    return;
  }
  ngFlg = 0;
  compFlg = 1;
  timeStamp = env_.stage.clock().epochSeconds();
  if (StartFlg == 1 && timerFlg == 1) {
    show();
    owner_.callBackAdOK(AdNo);
  } else {
    hide();
    owner_.callBackAdNG(AdNo);
  }
}

void Ad::onError() {
  if (!pending_ || view_->loadNumber() < loadNo_) return;
  pending_ = false;
  ngFlg = 1;
  hide();
  owner_.callBackAdNG(AdNo);
}

Ad::Nav Ad::locationChanging(const std::string& next) {
  const auto n = platform::Url::parse(next);
  if (!n) return Nav::kDrop;
  const bool adNet = n->host == env_.adNetHost;
  // promoHost may include a port, which the authority comparison covers; a bare host matches on
  // any port.
  const bool promo = n->authority() == env_.promoHost || n->host == env_.promoHost;
  const std::string canonical = n->str();
  const bool home = std::any_of(env_.adNetHomePages.begin(), env_.adNetHomePages.end(),
                                [&](const std::string& h) { return h == next || h == canonical; });
  // The advert network's own redirects stay inside the slot.
  if (adNet && !home) return Nav::kAllow;
  // A tap on the loaded advert leaves the game for the browser, wherever it
  // leads (an advert links to its app's page on another host).
  const std::string here = view_->location();
  const std::string current = cutXram(here);
  // Counts as a tap only while the view is still on the address load() gave it. A move to that
  // same address, with or without the cache-buster, is no tap, and compFlg is 0 during the slot's
  // own reload.
  if (compFlg == 1 && current == adUrl && here == adUrl_ram && here != next && current != next)
    return Nav::kBrowser;
  // Anything else stays in the view, and only on the known hosts.
  return adNet || promo ? Nav::kAllow : Nav::kDrop;
}
