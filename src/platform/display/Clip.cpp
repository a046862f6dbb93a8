/*
 * Plays a timeline of frames over a container's children. Ticks and go-to calls both end in
 * enterFrame(), which places the children, runs the timeline's actions and then the owner's
 * script. Actions and scripts may call back into the clip, so a jump serial and a life token tell
 * the outer call when to give up. Changes to playing or to the timeline also keep the ancestors'
 * counts of animating clips right.
 */
#include "platform/display/Clip.h"

#include <algorithm>

namespace platform {
namespace {

// One shared default timeline, used wherever a null one is given, so timeline_ is never null.
std::shared_ptr<const Timeline> oneFrame() {
  static const auto t = std::make_shared<const Timeline>();
  return t;
}

// The value of one property on `frame`, moving linearly between the keys that
// give it; before the first key and after the last the nearest key holds.
std::optional<double> tween(const std::vector<PlacementKey>& keys, int frame,
                            std::optional<double> PlacementKey::*prop) {
  // With keys at frame 1 (value 0) and frame 5 (value 100), frame 2 gives a quarter of the way,
  // 25. Keys that lack this property are passed over. The scan relies on keys being in frame
  // order.
  const PlacementKey* before = nullptr;
  const PlacementKey* after = nullptr;
  for (const auto& k : keys) {
    if (!(k.*prop)) continue;
    if (k.frame <= frame) before = &k;
    if (k.frame >= frame && !after) after = &k;
  }
  if (!before && !after) return std::nullopt;
  if (!before) return *(after->*prop);
  if (!after || after == before || after->frame == before->frame) return *(before->*prop);
  const double t = double(frame - before->frame) / double(after->frame - before->frame);
  return *(before->*prop) + (*(after->*prop) - *(before->*prop)) * t;
}

}  // namespace

Clip::Clip() : timeline_(oneFrame()) {}

Clip::Clip(std::shared_ptr<const Timeline> timeline)
    : timeline_(timeline ? std::move(timeline) : oneFrame()) {}

void Clip::setTimeline(std::shared_ptr<const Timeline> timeline) {
  // Read before the swap, since animates() depends on the frame count. Only a change between
  // animating and not is reported upwards, as one step.
  const bool before = animates();
  timeline_ = timeline ? std::move(timeline) : oneFrame();
  if (animates() != before) countAnimatingAbove(before ? -1 : 1);
  // A shorter timeline may leave the current frame past its end; it is pulled back without
  // entering the frame.
  currentFrame_ = std::clamp(currentFrame_, 1, totalFrames());
}

void Clip::addFrameScript(int frame, std::function<void()> script) {
  if (script) {
    scripts_[frame] = std::move(script);
  } else {
    scripts_.erase(frame);
  }
}

void Clip::gotoAndPlay(int frame) {
  jumpTo(frame, true);
}
void Clip::gotoAndStop(int frame) {
  jumpTo(frame, false);
}

void Clip::setPlaying(bool playing) {
  if (playing == playing_) return;
  const bool before = animates();
  playing_ = playing;
  // Ancestors are told only if the clip has more than one frame; a one-frame clip never counts as
  // animating.
  if (animates() != before) countAnimatingAbove(before ? -1 : 1);
}

void Clip::nextFrame() {
  setPlaying(false);
  if (currentFrame_ < totalFrames()) jumpTo(currentFrame_ + 1, false);
}

void Clip::prevFrame() {
  setPlaying(false);
  if (currentFrame_ > 1) jumpTo(currentFrame_ - 1, false);
}

void Clip::jumpTo(int frame, bool play) {
  frame = std::clamp(frame, 1, totalFrames());
  // The playing state is set before the frame is entered, so a stop or play action on that frame
  // has the last word.
  setPlaying(play);
  // Raised even when the frame stays the same, so a go-to from within a frame's actions still ends
  // the rest of them.
  ++jumpSerial_;
  // Going to the frame the clip already shows does not enter it again.
  if (frame == currentFrame_) return;
  enterFrame(frame);
}

void Clip::advance() {
  if (!playing_ || totalFrames() <= 1) return;
  const int next = currentFrame_ >= totalFrames() ? 1 : currentFrame_ + 1;
  enterFrame(next);
}

void Clip::enterFrame(int frame) {
  currentFrame_ = frame;
  const unsigned serial = ++jumpSerial_;
  std::weak_ptr<int> alive = lifeToken();
  applyPlacement(frame);
  if (auto it = timeline_->actions.find(frame); it != timeline_->actions.end()) {
    // Keep the timeline alive even if an action replaces it.
    const auto keep = timeline_;
    for (const auto& a : it->second) {
      runAction(a);
      // The life token is tested first: if the action destroyed this clip, reading jumpSerial_
      // would touch freed memory.
      if (alive.expired() || jumpSerial_ != serial) return;
    }
  }
  if (auto it = scripts_.find(frame); it != scripts_.end()) {
    auto script = it->second;  // the script may replace itself
    script();
  }
}

void Clip::applyPlacement(int frame) {
  for (const auto& track : timeline_->tracks) {
    DisplayObject* c = child(track.child);
    if (!c) continue;
    // A track without presence data leaves visibility alone, and a property without keys keeps its
    // present value.
    if (!track.presence.empty()) c->visible = track.presentOn(frame);
    if (track.keys.empty()) continue;
    if (auto v = tween(track.keys, frame, &PlacementKey::x)) c->x = *v;
    if (auto v = tween(track.keys, frame, &PlacementKey::y)) c->y = *v;
    if (auto v = tween(track.keys, frame, &PlacementKey::alpha)) c->alpha = *v;
    if (auto v = tween(track.keys, frame, &PlacementKey::scaleX)) c->scaleX = *v;
    if (auto v = tween(track.keys, frame, &PlacementKey::scaleY)) c->scaleY = *v;
  }
}

void Clip::runAction(const FrameAction& a) {
  using K = FrameAction::Kind;
  // The first switch handles actions on the clip itself, which return at once; the rest need the
  // named child and do nothing if it is missing.
  switch (a.kind) {
    case K::Stop:
      stop();
      return;
    case K::Play:
      play();
      return;
    case K::Hide:
      visible = false;
      return;
    case K::Show:
      visible = true;
      return;
    case K::Park:
      visible = false;
      x = kParkX;
      return;
    case K::MoveTo:
      x = a.x;
      y = a.y;
      return;
    case K::Alpha:
      alpha = a.value;
      return;
    default:
      break;
  }
  DisplayObject* c = child(a.child);
  if (!c) return;
  auto* clip = dynamic_cast<Clip*>(c);
  switch (a.kind) {
    case K::ShowChild:
      c->visible = true;
      break;
    case K::HideChild:
      c->visible = false;
      break;
    case K::PlayChild:
      // A frame above 0 means go there; otherwise the child carries on from where it is.
      if (clip) a.frame > 0 ? clip->gotoAndPlay(a.frame) : clip->play();
      break;
    case K::StopChild:
      if (clip) a.frame > 0 ? clip->gotoAndStop(a.frame) : clip->stop();
      break;
    case K::RemoveChild:
      // The returned owner is dropped, which destroys the child.
      removeChild(c);
      break;
    default:
      break;
  }
}

}  // namespace platform
