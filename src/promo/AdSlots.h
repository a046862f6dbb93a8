#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "promo/Ad.h"
#include "promo/AdHost.h"
#include "promo/InterAdMC.h"
#include "promo/MyDB.h"
#include "promo/PushRegistrar.h"
#include "promo/Zengamen.h"

// The adverts of a run and what decides when they show: the footer banner,
// the castle's icon and the results panel, the full-screen advert over the
// first title, the interstitial between scenes; with them the push
// registration and the install report the first title sends. Without web
// views there are no adverts, and every advert question is answered no.
// Until the footer banner has loaded once in this run, every promotional
// control stays off.
class AdSlots : public AdHost {
 public:
  explicit AdSlots(PromoEnv env);
  ~AdSlots() override;
  AdSlots(const AdSlots&) = delete;
  AdSlots& operator=(const AdSlots&) = delete;

  const PromoEnv& env() const override { return env_; }

  // The three slots of the run: footer banner, castle icon, results panel.
  // Null when the platform gave no web views. The screens start and stop
  // them: the footer banner with the castle and expedition screens.
  Ad* ad_fotter() const { return ad_fotter_.get(); }
  Ad* ad_icon1() const { return ad_icon1_.get(); }
  Ad* ad_600_500() const { return ad_600_500_.get(); }
  // What the slots share, for the other advert holders of the run.
  const std::optional<Ad::Env>& adEnv() const { return adEnv_; }
  // The full-screen advert and the interstitial (null without web views).
  Zengamen* zengamen() const { return zengamen_.get(); }
  InterAdMC* interAdMC() const { return interAdMC_.get(); }
  // Made at the first registration and kept for the rest of the run.
  PushRegistrar* pushRegistrar() const { return pushRegistrar_.get(); }

  bool sinsaCheck();
  // Whether an interstitial comes up now over a switch (never over one into
  // the expedition).
  bool cm_disp_check(bool intoBoken);
  std::string getIconURL() const;
  void ad_chudan_all() override;
  void ad_active_all() override;
  bool ad_inter_check() const;
  bool ad_jisha_zengamen_check() const;
  void call_zengamen_ok() override;
  void call_zengamen_ng() override;
  void call_zengamen_stop(bool flg) override;
  void call_zengamen_close() override;
  // A switch takes the full-screen advert down with the old scene, telling nobody.
  void zengamenDismiss();
  // The interstitial's seconds count again from `now`.
  void interRestartTime(std::int64_t now);
  // Once the gate opens on a title: the push registration on the first
  // launch, else the full-screen advert over the first title of a run; the
  // install report until it has gone through.
  void firstTitleActions();

  void callBackAdOK(int) override {}
  void callBackAdNG(int) override {}
  bool adChudan() const override { return env_.background && env_.background(); }

  // Set once the footer banner has loaded in this run.
  int checkOKFlg = 0;
  // Titles seen since launch or since a return that reset the count; the
  // interstitial waits for the first.
  int infoDialogFlg = 0;

 private:
  PromoEnv env_;
  std::optional<Ad::Env> adEnv_;
  std::unique_ptr<Zengamen> zengamen_;
  std::unique_ptr<InterAdMC> interAdMC_;
  MyDB myDB_;
  std::unique_ptr<PushRegistrar> pushRegistrar_;
  std::unique_ptr<Ad> ad_fotter_;
  std::unique_ptr<Ad> ad_icon1_;
  std::unique_ptr<Ad> ad_600_500_;
};
