#pragma once

#include <memory>
#include <string>

#include "platform/net/WebView.h"
#include "promo/Ad.h"

// The web view of the full-screen advert: one page of 480 x 400 stage units,
// loaded once at start-up and shown when its overlay asks. It tells the
// overlay when the page is good and on screen, or when it failed.
class AdZengamen {
 public:
  class Owner {
   public:
    virtual ~Owner() = default;
    virtual void _complete() = 0;
    virtual void _error() = 0;
  };

  AdZengamen(Owner& owner, const Ad::Env& env, std::string url);
  ~AdZengamen();
  AdZengamen(const AdZengamen&) = delete;
  AdZengamen& operator=(const AdZengamen&) = delete;

  // Places the advert with its top-left corner at (x, y), hidden, and begins
  // loading unless a good page is already there.
  void _set(int x, int y);
  void _start();
  // Hidden, and a load in progress is abandoned without a notice.
  void _stop();

  Ad::Nav locationChanging(const std::string& next);
  bool shown() const { return !view_->viewport().empty(); }
  platform::WebView& view() { return *view_; }

  std::string adUrl;
  std::string adUrl_ram;
  int adX = 0, adY = 0, adW = 480, adH = 400;
  int ngFlg = 99;
  int compFlg = 0;
  int StartFlg = 0;
  // The advert network's click-tracking host: its pages stay inside the view.
  std::string clickHost = "click.adnet.zemo.invalid";

 private:
  void load();
  void show();
  void hide();
  void onComplete();
  void onError();

  Owner& owner_;
  Ad::Env env_;
  std::unique_ptr<platform::WebView> view_;
  int loadNo_ = -1;
  bool pending_ = false;
};
