#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/Clip.h"
#include "promo/Ad.h"
#include "promo/AdHost.h"
#include "ui/HandlerSet.h"

// The interstitial: an overlay with an advert and a close button over the
// loading screen between two scenes, put up when enough counted switches or
// enough time have gone by and a loaded page is at hand. Two slots take turns
// loading in the background so that one is usually ready.
class InterAdMC {
 public:
  InterAdMC(AdHost& host, const Ad::Env& env, std::string url);
  ~InterAdMC();
  InterAdMC(const InterAdMC&) = delete;
  InterAdMC& operator=(const InterAdMC&) = delete;

  // Tries to show one now; true when one is up. Restarts the timing either way.
  bool _start();
  // Closes a showing one and restarts the timing.
  void _stop();
  // The player's close.
  void _tap();

  void interAdCntAdd();
  void interAdCntClear();
  int getInterAdCnt() const;

  AdHost& host;
  std::string url;
  std::unique_ptr<Ad> ad1;
  std::unique_ptr<Ad> ad2;
  Ad* ad = nullptr;
  int dispFlg = 0;
  std::int64_t lastCMTime = 0;
  int dispSec = 50;
  int kirikaeCnt = 3;
  platform::Clip* clip() { return clip_; }

  static constexpr int kRefreshMs = 100000;

 private:
  static bool ready(const Ad& a) { return a.compFlg == 1 && a.ngFlg == 0; }
  void refresh();

  platform::Clip* clip_ = nullptr;
  HandlerSet handlers_;
  int timerKey_ = 0;
};
