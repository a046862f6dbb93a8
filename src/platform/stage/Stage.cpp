#include "platform/stage/Stage.h"

#include <algorithm>

#include "platform/display/Clip.h"

namespace platform {

Stage::Stage(const Clock& clock, DeviceProfile device)
    : clock_(clock),
      device_(std::move(device)),
      timers_(clock),
      input_(*this),
      focus_(*this, input_) {
  name = "stage";
  // Tall screens show margins above and below the stage.
  const double shown = std::max(device_.visibleStageHeight(), kHeight);
  focus_.screen = {0, -(shown - kHeight) / 2, double(kWidth), shown};
}

Stage::~Stage() {
  // Children (scenes and their listeners' owners) go before the listeners.
  removeChildren();
  tickListeners_.clear();
}

int Stage::addTickListener(std::function<void()> fn) {
  const int key = nextTickKey_++;
  tickListeners_.push_back({key, std::move(fn)});
  return key;
}

void Stage::removeTickListener(int key) {
  for (auto& l : tickListeners_) {
    // Only flagged here: erasing would shift the entries under the loop in tick().
    if (l.key == key) l.removed = true;
  }
}

bool Stage::hasTickListener(int key) const {
  for (const auto& l : tickListeners_) {
    if (l.key == key && !l.removed) return true;
  }
  return false;
}

namespace {
struct PlayingClip {
  Clip* clip;
  std::weak_ptr<int> alive;
};

// In tree order, entering only the subtrees that hold animating clips.
void collectPlaying(Container& c, std::vector<PlayingClip>& out) {
  // Animating clips still to be found below c. With 3 to find, a child that animates and holds 2
  // more brings this to 0, and its later siblings are skipped.
  int left = c.animatingClips();
  for (const auto& child : c.children()) {
    if (left <= 0) return;
    if (!child->isContainer()) continue;
    if (Clip* clip = child->asClip(); clip && clip->isPlaying() && clip->totalFrames() > 1) {
      out.push_back({clip, clip->lifeToken()});
      --left;
    }
    auto& sub = static_cast<Container&>(*child);
    if (sub.animatingClips() > 0) {
      left -= sub.animatingClips();
      collectPlaying(sub, out);
    }
  }
}
}  // namespace

void Stage::advanceClips(Container& root) {
  std::vector<PlayingClip> playing;
  playing.reserve(128);
  collectPlaying(root, playing);
  for (auto& p : playing) {
    // A script earlier in this tick may have destroyed or detached the clip.
    if (p.alive.expired() || p.clip->stage() != this) continue;
    p.clip->advance();
  }
}

bool Stage::tick() {
  if (frameRate_ <= 0) return false;
  ++tickCount_;
  timers_.fireDue();
  advanceClips(*this);
  const size_t count = tickListeners_.size();
  for (size_t i = 0; i < count && i < tickListeners_.size(); ++i) {
    if (tickListeners_[i].removed) continue;
    auto fn = tickListeners_[i].fn;  // the listener may remove itself
    fn();
  }
  std::erase_if(tickListeners_, [](const TickListener& l) { return l.removed; });
  if (onTickEnd) onTickEnd();
  focus_.endTick();
  return true;
}

void Stage::post(std::function<void()> fn) {
  posted_.push_back(std::move(fn));
}

void Stage::runPosted() {
  // Work posted by these functions lands in the emptied queue and waits for the next call, so the
  // loop cannot be extended or disturbed.
  auto work = std::move(posted_);
  posted_.clear();
  for (auto& fn : work) fn();
}

}  // namespace platform
