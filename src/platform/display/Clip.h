#pragma once

#include <functional>
#include <map>
#include <memory>

#include "platform/display/Container.h"
#include "platform/display/Timeline.h"

namespace platform {

// A container with a timeline of numbered frames (from 1). A playing clip
// advances one frame per tick and wraps from its last frame to frame 1.
// Entering a frame, by playing or by a go-to, applies the library's placement
// of children for that frame, runs the library's actions, then the owner's
// script. As soon as an action jumps the clip to another frame, the rest of
// that frame's work is skipped (the jump has entered its own frame).
class Clip : public Container {
 public:
  Clip();
  explicit Clip(std::shared_ptr<const Timeline> timeline);

  Clip* asClip() override { return this; }

  int currentFrame() const { return currentFrame_; }
  int totalFrames() const { return timeline_->totalFrames; }
  bool isPlaying() const { return playing_; }

  void play() { setPlaying(true); }
  void stop() { setPlaying(false); }
  void gotoAndPlay(int frame);
  void gotoAndStop(int frame);
  void nextFrame();
  void prevFrame();

  // The owner's code for a frame; replaces an earlier script on that frame.
  void addFrameScript(int frame, std::function<void()> script);
  void clearFrameScripts() { scripts_.clear(); }

  const Timeline& timeline() const { return *timeline_; }
  void setTimeline(std::shared_ptr<const Timeline> timeline);

  // Called once by the library after the clip's children exist and frame 1 has
  // been entered; classes behind symbols bind their children here.
  virtual void ready() {}

  // One tick of playback (the stage calls it; nothing else should).
  void advance();
  // Enters the current frame again from scratch: used at creation.
  void enterCurrentFrame() { enterFrame(currentFrame_); }

 private:
  void jumpTo(int frame, bool play);
  // Playing with more than one frame: the stage's tick advances it.
  bool animates() const { return playing_ && totalFrames() > 1; }
  void setPlaying(bool playing);
  void enterFrame(int frame);
  void applyPlacement(int frame);
  void runAction(const FrameAction& a);

  std::shared_ptr<const Timeline> timeline_;
  std::map<int, std::function<void()>> scripts_;
  int currentFrame_ = 1;
  bool playing_ = true;
  // Bumped on every jump, so a frame's remaining work can tell it was
  // interrupted.
  unsigned jumpSerial_ = 0;
};

}  // namespace platform
