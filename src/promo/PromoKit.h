#pragma once

#include <memory>

#include "app/Main.h"
#include "app/PromoServices.h"
#include "promo/InterAdMC.h"
#include "promo/Zengamen.h"

// The promotion folder's objects of one run, in the order Main makes them:
// the full-screen advert first, so that its page starts loading first, then
// the interstitial.
class PromoKit : public PromoServices {
 public:
  explicit PromoKit(Main& main);

  // What the assembly hands Main to build the kit with.
  static Main::PromoFactory factory();

  void zengamenStart() override { zengamen->_start(); }
  bool zengamenWanted() const override { return zengamen->adZengamen->StartFlg == 1; }
  void zengamenDismiss() override { zengamen->dismiss(); }
  void zengamenClose() override { zengamen->call_zengamen_stop(false); }
  bool interStart() override { return interAdMC->_start(); }
  void interStop() override { interAdMC->_stop(); }
  bool interUp() const override { return interAdMC->dispFlg == 1; }
  bool interDueByTime(std::int64_t now) const override {
    return now - interAdMC->lastCMTime > interAdMC->dispSec;
  }
  bool interDueByCount() const override {
    return interAdMC->getInterAdCnt() >= interAdMC->kirikaeCnt;
  }
  void interRestartTime(std::int64_t now) override { interAdMC->lastCMTime = now; }

  std::unique_ptr<Zengamen> zengamen;
  std::unique_ptr<InterAdMC> interAdMC;
};
