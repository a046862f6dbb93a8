#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace platform {
class DisplayObject;
class Stage;
}  // namespace platform

// The touch and tick listeners one screen or popup has added, removed
// together: by clear(), or when the set is destroyed. An element or stage that
// is already gone is skipped, so the set may outlive what it wired.
class HandlerSet {
 public:
  HandlerSet() = default;
  HandlerSet(const HandlerSet&) = delete;
  HandlerSet& operator=(const HandlerSet&) = delete;
  ~HandlerSet() { clear(); }

  // A button that acts when the finger is lifted over it.
  void onRelease(platform::DisplayObject& element, std::function<void()> action);
  // A button that acts on the press.
  void onPress(platform::DisplayObject& element, std::function<void()> action);
  // A per-tick listener on the stage.
  void onTick(platform::Stage& stage, std::function<void()> fn);

  // Removes every listener this set added to `element`.
  void remove(const platform::DisplayObject& element);
  // Removes every listener this set added.
  void clear();
  bool empty() const { return entries_.empty(); }
  // Whether this set holds a listener on `element` (touch or, for a stage, tick).
  bool has(const platform::DisplayObject& element) const;

 private:
  struct Entry {
    platform::DisplayObject* target;
    std::weak_ptr<int> alive;
    int key;
    bool tick;
  };
  void add(platform::DisplayObject& target, int key, bool tick);
  static void release(const Entry& e);
  std::vector<Entry> entries_;
};
