/*
 * Carries the game through the background, the return and the exit by hooking the stage's three
 * notices. onDeactivate quiets the scenes, music and adverts, stamps the time, stops the frame
 * rate and writes the stores. onActivate undoes this, then either restarts at the castle or
 * expedition or lets the adverts resume, depending on that stamp.
 */
#include "app/Lifecycle.h"

#include "state/SaveKeys.h"

namespace {

bool onIOS(const platform::Stage& stage) {
  return stage.device().manufacturer.find("iOS") != std::string::npos;
}

}  // namespace

Lifecycle::Lifecycle(platform::Stage& stage, platform::SoundSystem& soundSystem, MainSound& sound,
                     GameState& state, SceneSwitcher& switcher, AdSlots& ads,
                     std::function<void()> payReview)
    : stage_(stage),
      soundSystem_(soundSystem),
      sound_(sound),
      state_(state),
      switcher_(switcher),
      ads_(ads),
      payReview_(std::move(payReview)) {
  stage_.onActivate = [this] { onActivate(); };
  stage_.onDeactivate = [this] { onDeactivate(); };
  stage_.onExiting = [this] { onExiting(); };
}

Lifecycle::~Lifecycle() {
  // The handlers capture this object while the stage is only borrowed, so they must not stay
  // behind.
  stage_.onActivate = nullptr;
  stage_.onDeactivate = nullptr;
  stage_.onExiting = nullptr;
}

// A notice comes between ticks: a switch asked for before it is taken up first.

void Lifecycle::onDeactivate() {
  switcher_.applyPending();
  chudanFlg_ = 1;
  for (int kind = Scene::kTitle; kind <= Scene::kBoken; ++kind) {
    if (Scene* scene = switcher_.sceneInSlot(kind)) scene->_deactivate();
  }
  sound_.stopMusic();
  ads_.ad_chudan_all();
  sound_.soundSet(1);
  state_.save().set(SaveKeys::lastAppData, stage_.clock().epochSeconds());
  // The rate is remembered before it is set to 0; onActivate restores it from the switcher.
  switcher_.setFps(static_cast<int>(stage_.frameRate()));
  stage_.setFrameRate(0);
  // No tick comes while in the background, and the app may be killed there:
  // everything is on the disk before the app goes.
  state_.flushAndWait();
}

void Lifecycle::onActivate() {
  switcher_.applyPending();
  if (chudanFlg_ == 0) return;
  chudanFlg_ = 0;
  stage_.setFrameRate(switcher_.fps());
  const std::int64_t now = stage_.clock().epochSeconds();
  ads_.interRestartTime(now);
  if (onIOS(stage_)) soundSystem_.setAmbientMode();
  sound_.soundSet();
  sound_.setMainSound(99);
  if (payReview_) payReview_();
  const platform::Store& so = state_.save();
  const std::int64_t last = so.getInt(SaveKeys::lastAppData);
  // A stamp of zero never triggers a restart. Otherwise 899 seconds away carries on as before, and
  // 900 opens the scene anew.
  if (last != 0 && now - last >= kReturnSeconds) {
    ads_.infoDialogFlg = 0;
    const int kind = so.getInt(SaveKeys::bokenStat) == 1 ? Scene::kBoken : Scene::kGame;
    // A resumed expedition keeps its own level.
    switcher_.request(kind, SceneArgs{1, int(so.getInt(SaveKeys::selectStageNo))}, false);
    switcher_.applyPending();
    return;
  }
  if (!ads_.ad_jisha_zengamen_check() && !ads_.ad_inter_check()) ads_.ad_active_all();
}

void Lifecycle::onExiting() {
  switcher_.applyPending();
  state_.save().set(SaveKeys::lastAppData, stage_.clock().epochSeconds());
  state_.flushAndWait();
  // Runs after the stores are on the disk, since the process may end inside this call.
  if (exitApp_) exitApp_(0);
}
