#pragma once

#include <functional>

#include "app/MainSound.h"
#include "app/SceneSwitcher.h"
#include "platform/sound/SoundSystem.h"
#include "platform/stage/Stage.h"
#include "promo/AdSlots.h"
#include "state/GameState.h"

// The app going to the background and coming back, and its exit. In the
// background no tick comes and the app may be killed, so everything is
// written at once; a return after 15 minutes or more starts the day again
// at the castle, or at the expedition under way.
class Lifecycle {
 public:
  Lifecycle(platform::Stage& stage, platform::SoundSystem& soundSystem, MainSound& sound,
            GameState& state, SceneSwitcher& switcher, AdSlots& ads,
            std::function<void()> payReview);
  ~Lifecycle();
  Lifecycle(const Lifecycle&) = delete;
  Lifecycle& operator=(const Lifecycle&) = delete;

  // The platform's notices.
  void onDeactivate();
  void onActivate();
  void onExiting();
  // 1 while in the background.
  int chudanFlg() const { return chudanFlg_; }
  // Set when the exiting notice has been handled: the platform exits with it.
  void setExitApp(std::function<void(int code)> exitApp) { exitApp_ = std::move(exitApp); }

  static constexpr std::int64_t kReturnSeconds = 15 * 60;

 private:
  platform::Stage& stage_;
  platform::SoundSystem& soundSystem_;
  MainSound& sound_;
  GameState& state_;
  SceneSwitcher& switcher_;
  AdSlots& ads_;
  std::function<void()> payReview_;
  std::function<void(int code)> exitApp_;
  int chudanFlg_ = 0;
};
