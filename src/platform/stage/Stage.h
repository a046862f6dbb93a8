#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/device/DeviceProfile.h"
#include "platform/display/Container.h"
#include "platform/input/Focus.h"
#include "platform/input/TouchInput.h"
#include "platform/time/Clock.h"
#include "platform/time/Timers.h"

namespace platform {

// The root of the display tree and the owner of the tick. One tick, in this
// order and nowhere else:
//   1. timers that are due fire;
//   2. every playing clip in the tree advances one frame (entering a frame
//      runs its script);
//   3. tick listeners run in the order they were added, then the tick-end
//      step (the game's pending store writes);
//   4. the frame is drawn (by the backend, after tick() returns).
// While the frame rate is 0 no ticks happen at all.
class Stage : public Container {
 public:
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 960;

  Stage(const Clock& clock, DeviceProfile device);
  ~Stage() override;

  const Clock& clock() const { return clock_; }
  Timers& timers() { return timers_; }
  TouchInput& input() { return input_; }
  // The keyboard and pad focus over the same tree.
  Focus& focus() { return focus_; }
  const DeviceProfile& device() const { return device_; }

  double frameRate() const { return frameRate_; }
  void setFrameRate(double fps) { frameRate_ = fps; }

  // Per-tick listeners (the scenes' loops, the switcher's gate). A listener
  // removed during a tick does not run later in that tick; one added during a
  // tick first runs on the next.
  int addTickListener(std::function<void()> fn);
  void removeTickListener(int key);
  bool hasTickListener(int key) const;

  // Runs steps 1 to 3 of one tick. Returns false (doing nothing) when the
  // frame rate is 0.
  bool tick();
  std::uint64_t tickCount() const { return tickCount_; }

  // Work queued from outside the tick (lifecycle, network), run between ticks.
  void post(std::function<void()> fn);
  void runPosted();

  // Runs once at the end of every tick, after the listeners.
  std::function<void()> onTickEnd;

  // Lifecycle notices, delivered by the backend.
  std::function<void()> onActivate, onDeactivate, onExiting;

 private:
  void advanceClips(Container& root);
  const Clock& clock_;
  DeviceProfile device_;
  Timers timers_;
  TouchInput input_;
  Focus focus_;
  double frameRate_ = 24;
  struct TickListener {
    int key;
    std::function<void()> fn;
    bool removed = false;
  };
  std::vector<TickListener> tickListeners_;
  int nextTickKey_ = 1;
  std::uint64_t tickCount_ = 0;
  std::vector<std::function<void()>> posted_;
};

}  // namespace platform
