#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/GameRandom.h"
#include "platform/display/Geometry.h"
#include "platform/net/BrowserOpener.h"
#include "platform/net/WebView.h"
#include "platform/net/WebViewHost.h"
#include "platform/stage/Stage.h"

// One advertising page of the promotion server in an embedded web view, in a
// fixed rectangle over the game. It reloads on its own one-second timer,
// hides whenever the page is missing or broken, and sends a tap on a loaded
// advert to the device's browser.
class Ad {
 public:
  // Who is told when the slot comes on screen or goes, and whether the app
  // is in the background (the timer then counts nothing).
  class Owner {
   public:
    virtual ~Owner() = default;
    virtual void callBackAdOK(int adNo) = 0;
    virtual void callBackAdNG(int adNo) = 0;
    virtual bool adChudan() const = 0;
  };

  // What the slots of a run share.
  struct Env {
    platform::Stage& stage;
    platform::WebViewHost& views;
    const platform::BrowserOpener& browser;
    GameRandom& random;
    // The promotion server ("host" or "host:port").
    std::string promoHost;
    // The advert network's host: its own redirects stay inside the slot,
    // except towards its home pages.
    std::string adNetHost = "adnet.zemo.invalid";
    std::vector<std::string> adNetHomePages = {"http://adnet.zemo.invalid/",
                                               "https://adnet.zemo.invalid/"};
  };

  Ad(Owner& owner, const Env& env, std::string url, int adNo);
  ~Ad();
  Ad(const Ad&) = delete;
  Ad& operator=(const Ad&) = delete;

  // Placing: `_setOnly` stores the rectangle, `_set` also loads when needed.
  void _setOnly(int x, int y, int w, int h, int reloadSec);
  void _set(int x, int y, int w, int h, int reloadSec);
  // The edges a band 100 high and as wide as the screen can sit on: the
  // stage's top or bottom, the visible display's top or bottom, or the
  // display's bottom raised by 80 over a footer.
  enum class Edge { kStageHeader, kStageFotter, kDisplayHeader, kDisplayFotter, kDisplayFotter2 };
  // Places the band on `edge`; with `load`, as `_set`, else as `_setOnly`.
  void _setBand(Edge edge, int reloadSec, bool load = true);
  void _setDisplayBanner(int y, int r);
  void _setOnlyDisplayBanner(int y, int r);

  void _start();
  void _stop();
  void _chudan();
  void _onActive();
  void _reload();

  // What the view does with a tapped link.
  enum class Nav { kAllow, kBrowser, kDrop };
  Nav locationChanging(const std::string& next);

  // The not-found check of a page title: empty, or "404", "Not" or
  // "ページが" anywhere in it.
  static bool badTitle(const std::string& title);

  // True while the web view's viewport is the slot's rectangle.
  bool shown() const;
  platform::WebView& view() { return *view_; }

  std::string adUrl;
  std::string adUrl_ram;
  int adX = 0, adY = 0, adW = 0, adH = 0;
  int reload_sec = 0;
  int reload_sec_ng = 10;
  int ngFlg = 99;
  int compFlg = 0;
  int StartFlg = 0;
  int timerFlg = 0;
  int timerCnt = 0;
  std::int64_t timeStamp = 0;
  int AdNo = 0;

 private:
  struct Band {
    int x, width, sa;
    int tall;  // 1 on a taller screen than the stage
  };
  Band band() const;
  void show();
  void hide();
  void load();
  void startTimer();
  void stopTimer();
  void timerTick();
  void onComplete();
  void onError();

  Owner& owner_;
  Env env_;
  std::unique_ptr<platform::WebView> view_;
  int timerKey_ = 0;
  // The view's number for the load this slot asked for, and whether its one
  // notice is still to come: a notice of an earlier load, or one that comes
  // when none is awaited, is dropped.
  int loadNo_ = -1;
  bool pending_ = false;
};
