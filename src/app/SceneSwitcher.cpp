#include "app/SceneSwitcher.h"

#include "platform/library/AssetError.h"

SceneSwitcher::SceneSwitcher(platform::Stage& stage, platform::Container& root, Main& main,
                             Kinds kinds, Hooks hooks)
    : stage_(stage), root_(root), main_(main), kinds_(std::move(kinds)), hooks_(std::move(hooks)) {}

SceneSwitcher::~SceneSwitcher() {
  if (gateKey_) stage_.removeTickListener(gateKey_);
  if (nextTickTimer_) stage_.timers().cancel(nextTickTimer_);
}

void SceneSwitcher::addLoading(std::unique_ptr<platform::Clip> clip) {
  loading_ = root_.addChild(std::move(clip));
  loading_->name = "loading";
}

void SceneSwitcher::request(int kind, SceneArgs args, bool counted) {
  pending_.push_back({kind, args, counted, stage_.clock().nowMs()});
  // Made inside a scene's construction, it is taken up as the construction
  // ends. Made during a tick, it is taken up at the tick's end (Main's
  // tick-end step). Made between ticks, by whichever comes first: the
  // between-ticks work, or the next tick's first step.
  if (building_) return;
  if (!nextTickTimer_) {
    // Timers are a tick's first step: this one is due at once, so it runs
    // before any timer of the next tick and before the clips advance.
    nextTickTimer_ = stage_.timers().setTimeout(0, [this] {
      nextTickTimer_ = 0;
      applyPending();
    });
  }
  if (!posted_) {
    // Drivers that run the between-ticks work after a tap take it up there.
    posted_ = true;
    stage_.post([this, alive = std::weak_ptr<bool>(alive_)] {
      if (alive.expired()) return;
      posted_ = false;
      applyPending();
    });
  }
}

void SceneSwitcher::applyPending() {
  // A request made while one is taken up (by a scene going down) is taken
  // up after it, in the same call.
  while (!pending_.empty()) {
    const Request r = pending_.front();
    pending_.erase(pending_.begin());
    takeUp(r);
  }
  if (nextTickTimer_) {
    stage_.timers().cancel(nextTickTimer_);
    nextTickTimer_ = 0;
  }
}

void SceneSwitcher::takeUp(const Request& r) {
  targetClass_ = r.kind;
  targetArgs_ = r.args;
  if (r.counted && hooks_.counted) hooks_.counted();
  if (targetScene_) {
    beforeScene_ = targetScene_;
    targetScene_->_remove();
  }
  if (hooks_.leaving) hooks_.leaving();
  fps_ = 24;
  stage_.setFrameRate(24);
  fpsCheckTime_ = r.atMs;
  fpsCnt_ = 0;
  if (!gateKey_) gateKey_ = stage_.addTickListener([this] { gateTick(); });
  root_.setChildIndex(loading_, root_.numChildren() - 1);
  loading_->gotoAndPlay(2);
}

void SceneSwitcher::gateTick() {
  ++fpsCnt_;
  if (loading_->currentFrame() < 10) return;
  if (loading_->currentFrame() == 10) {
    if (!replaceScene()) return;
  }
  if (fpsCnt_ >= fps_ / 4.0 * 0.8) {
    if (stage_.clock().nowMs() - fpsCheckTime_ <= 1000 / 4) {
      openGate();
    } else {
      fpsCnt_ = 0;
      fpsCheckTime_ = stage_.clock().nowMs();
    }
  }
}

bool SceneSwitcher::replaceScene() {
  if (beforeScene_) {
    Scene* old = beforeScene_;
    clearSlotHolding(old);
    if (targetScene_ == old) targetScene_ = nullptr;
    beforeScene_ = nullptr;
    root_.removeChild(old);  // destroyed here
  }
  const int kind = targetClass_;
  auto kindIt = kinds_.find(kind);
  if (kindIt == kinds_.end() || !kindIt->second.build)
    throw platform::AssetError("scenes", std::to_string(kind),
                               "no scene of this kind was assembled");
  building_ = true;
  std::unique_ptr<Scene> built = kindIt->second.build(targetArgs_, main_);
  building_ = false;
  Scene* scene = root_.addChild(std::move(built));
  setSlot(kind, scene);
  targetScene_ = scene;
  root_.setChildIndex(loading_, root_.numChildren() - 1);
  if (!pending_.empty()) {
    // The scene asked for another one while it was being built: taking that
    // request up takes this scene down unstarted and restarts the
    // transition; it is destroyed at the next frame 10, as any scene
    // superseded before its start.
    applyPending();
    return false;
  }
  loading_->gotoAndStop(11);
  return true;
}

void SceneSwitcher::openGate() {
  if (hooks_.holdGate && hooks_.holdGate()) {
    loading_->gotoAndStop(11);
    return;
  }
  loading_->gotoAndPlay(11);
  if (targetScene_ && hooks_.opening) hooks_.opening(*targetScene_);
  stage_.removeTickListener(gateKey_);
  gateKey_ = 0;
  if (targetScene_) targetScene_->_start();
}

void SceneSwitcher::setSlot(int kind, Scene* scene) {
  if (kind < 1 || kind > 3) return;
  slots_[kind] = scene;
  auto it = kinds_.find(kind);
  if (it != kinds_.end() && it->second.bind) it->second.bind(typed_, scene);
}

void SceneSwitcher::clearSlotHolding(Scene* scene) {
  for (int kind = 1; kind <= 3; ++kind) {
    if (slots_[kind] == scene) setSlot(kind, nullptr);
  }
}
