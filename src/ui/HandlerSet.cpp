/*
 * Keeps the key of each listener it adds, with a token that tells whether the target still lives,
 * so that the listener can be taken off later. Touch and tick listeners share one list, and a flag
 * picks the matching removal call.
 */
#include "ui/HandlerSet.h"

#include <algorithm>
#include <utility>

#include "platform/stage/Stage.h"
#include "platform/input/TouchInput.h"

void HandlerSet::onRelease(platform::DisplayObject& element, std::function<void()> action) {
  add(element, platform::button::onRelease(element, std::move(action)), false);
}

void HandlerSet::onPress(platform::DisplayObject& element, std::function<void()> action) {
  add(element, platform::button::onPress(element, std::move(action)), false);
}

void HandlerSet::onTick(platform::Stage& stage, std::function<void()> fn) {
  add(stage, stage.addTickListener(std::move(fn)), true);
}

void HandlerSet::add(platform::DisplayObject& target, int key, bool tick) {
  // The set doesn't own the target; from here on the token alone tells whether the pointer may
  // still be used.
  entries_.push_back({&target, target.lifeToken(), key, tick});
}

void HandlerSet::release(const Entry& e) {
  // The target has been destroyed, so the pointer must not be followed.
  if (e.alive.expired()) return;
  if (e.tick) {
    // The cast holds because only onTick() passes tick = true, and its target is a Stage.
    static_cast<platform::Stage*>(e.target)->removeTickListener(e.key);
  } else {
    e.target->removeTouchListener(e.key);
  }
}

void HandlerSet::remove(const platform::DisplayObject& element) {
  std::erase_if(entries_, [&element](const Entry& e) {
    if (e.target != &element) return false;
    release(e);
    return true;
  });
}

void HandlerSet::clear() {
  // Taken out first: a removed listener's owner may wire again from here on.
  auto gone = std::move(entries_);
  // A moved-from vector has unspecified contents, so it is emptied explicitly.
  entries_.clear();
  for (const auto& e : gone) release(e);
}

bool HandlerSet::has(const platform::DisplayObject& element) const {
  return std::any_of(entries_.begin(), entries_.end(), [&element](const Entry& e) {
    return e.target == &element && !e.alive.expired();
  });
}
