#pragma once

#include <memory>

#include "app/Main.h"
#include "app/PromoServices.h"
#include "promo/InterAdMC.h"
#include "promo/MyDB.h"
#include "promo/PushRegistrar.h"
#include "promo/Zengamen.h"

// The promotion folder's objects of one run, in the order Main makes them:
// the full-screen advert first, so that its page starts loading first, then
// the interstitial; the push registration and the install report. Without
// web views there are no adverts, and every advert question is answered no.
class PromoKit : public PromoServices {
 public:
  explicit PromoKit(Main& main);

  // What the assembly hands Main to build the kit with.
  static Main::PromoFactory factory();

  void zengamenStart() override {
    if (zengamen) zengamen->_start();
  }
  bool zengamenWanted() const override { return zengamen && zengamen->adZengamen->StartFlg == 1; }
  void zengamenDismiss() override {
    if (zengamen) zengamen->dismiss();
  }
  void zengamenClose() override {
    if (zengamen) zengamen->call_zengamen_stop(false);
  }
  bool interStart() override { return interAdMC && interAdMC->_start(); }
  void interStop() override {
    if (interAdMC) interAdMC->_stop();
  }
  bool interUp() const override { return interAdMC && interAdMC->dispFlg == 1; }
  bool interDueByTime(std::int64_t now) const override {
    return interAdMC && now - interAdMC->lastCMTime > interAdMC->dispSec;
  }
  bool interDueByCount() const override {
    return interAdMC && interAdMC->getInterAdCnt() >= interAdMC->kirikaeCnt;
  }
  void interRestartTime(std::int64_t now) override {
    if (interAdMC) interAdMC->lastCMTime = now;
  }
  void pushRegist() override;
  void install(int os) override { myDB._install(main_.domain, main_.appName, os); }

  std::unique_ptr<Zengamen> zengamen;
  std::unique_ptr<InterAdMC> interAdMC;
  MyDB myDB;
  // Made at the first registration and kept for the rest of the run: its
  // token and its request answer later.
  std::unique_ptr<PushRegistrar> pushRegistrar;

 private:
  Main& main_;
};
