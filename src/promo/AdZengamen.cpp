/*
 * Loads one page into a web view that stays hidden until the page is good and the overlay has
 * called _start, in whichever order the two come. ngFlg is 99 while undecided, 0 when good and 1
 * when failed; pending_ tells whether a load is still awaited, and notices that come without it
 * are dropped. The outcome goes to the owner as _complete or _error.
 */
#include "promo/AdZengamen.h"

#include "common/MyUtil.h"
#include "platform/net/Url.h"

namespace {

std::string cutXram(const std::string& address) {
  const auto at = address.find("&xram=");
  return at != std::string::npos && at > 0 ? address.substr(0, at) : address;
}

}  // namespace

AdZengamen::AdZengamen(Owner& owner, const Ad::Env& env, std::string url)
    : adUrl(std::move(url)), owner_(owner), env_(env), view_(env.views.create()) {
  view_->onComplete = [this] { onComplete(); };
  view_->onError = [this] { onError(); };
  view_->onLocationChanging = [this](const std::string& next) {
    const Ad::Nav nav = locationChanging(next);
    if (nav == Ad::Nav::kBrowser) MyUtil::webOpen(env_.browser, next);
    return nav == Ad::Nav::kAllow;
  };
  hide();
}

AdZengamen::~AdZengamen() {
  view_->onComplete = nullptr;
  view_->onError = nullptr;
  view_->onLocationChanging = nullptr;
}

void AdZengamen::show() {
  view_->setViewport({double(adX), double(adY), double(adW), double(adH)});
}

void AdZengamen::hide() {
  view_->setViewport({});
}

void AdZengamen::load() {
  // The address must already carry a query, since the random number is joined on with an
  // ampersand. adUrl_ram keeps the exact address for locationChanging to compare.
  adUrl_ram = adUrl + "&xram=" + std::to_string(MyUtil::xGetRandom(env_.random, 1, 1000));
  if (!platform::Url::parse(adUrl_ram)) {
    hide();
    ngFlg = 1;
    owner_._error();
    return;
  }
  view_->load(adUrl_ram);
  loadNo_ = view_->loadNumber();
  pending_ = true;
}

void AdZengamen::_set(int x, int y) {
  adX = x;
  adY = y;
  hide();
  if (ngFlg != 0) {
    compFlg = 0;
    load();
  }
}

void AdZengamen::_start() {
  StartFlg = 1;
  if (ngFlg == 0) {
    show();
    owner_._complete();
  } else if (ngFlg == 99 && !pending_) {
    // An earlier load was abandoned (a time-out): ask again.
    load();
  }
}

void AdZengamen::_stop() {
  StartFlg = 0;
  hide();
  // An undecided page keeps ngFlg at 99 here, which is how a later _start knows to load it again.
  if (pending_) view_->stop();
  pending_ = false;
}

void AdZengamen::onComplete() {
  if (!pending_ || view_->loadNumber() < loadNo_) return;
  pending_ = false;
  if (ngFlg == 1) {
    hide();
    return;
  }
  if (Ad::badTitle(view_->title())) {
    ngFlg = 1;
    hide();
    owner_._error();
    return;
  }
  ngFlg = 0;
  compFlg = 1;
  if (StartFlg == 1) {
    show();
    owner_._complete();
  }
}

void AdZengamen::onError() {
  if (!pending_ || view_->loadNumber() < loadNo_) return;
  pending_ = false;
  ngFlg = 1;
  hide();
  owner_._error();
}

Ad::Nav AdZengamen::locationChanging(const std::string& next) {
  const auto n = platform::Url::parse(next);
  if (!n) return Ad::Nav::kDrop;
  // promoHost is compared both with and without the port, so a setting in either form matches.
  const bool click = n->host == clickHost;
  const bool allowed = click || n->host == env_.adNetHost || n->authority() == env_.promoHost ||
                       n->host == env_.promoHost;
  if (!allowed) return Ad::Nav::kDrop;
  if (click) return Ad::Nav::kAllow;
  const std::string here = view_->location();
  // While the finished advert page itself is showing, a move elsewhere opens the browser; during
  // the load, or on a later page, the move stays in the view.
  if (compFlg == 1 && cutXram(here) == adUrl && here == adUrl_ram && here != next)
    return Ad::Nav::kBrowser;
  return Ad::Nav::kAllow;
}
