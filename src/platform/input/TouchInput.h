#pragma once

#include <functional>
#include <map>
#include <memory>

#include "platform/display/Geometry.h"
#include "platform/display/TouchEvent.h"

namespace platform {

class Container;
class DisplayObject;

// Turns raw finger positions (stage coordinates) into touch notices on the
// topmost element under the finger, bubbling to its parents. Invisible
// elements, elements under a container with mouseChildren off (the container
// is the target instead) and elements with mouseEnabled off take none.
class TouchInput {
 public:
  explicit TouchInput(Container& root) : root_(root) {}

  void down(double x, double y, int touchId = 0);
  void move(double x, double y, int touchId = 0);
  void up(double x, double y, int touchId = 0);

  // The element a touch at (x, y) would target, or null.
  DisplayObject* hitTest(double x, double y) const;

  // Sees every touch before the tree; returning true keeps the touch from
  // the tree (a web view above the game takes the touches inside it).
  std::function<bool(TouchEvent::Type type, double x, double y, int touchId)> overlay;

 private:
  struct Active {
    DisplayObject* downTarget = nullptr;
    std::weak_ptr<int> downAlive;
    bool left = false;
  };
  void send(DisplayObject* target, TouchEvent::Type type, double x, double y, int id);
  Container& root_;
  std::map<int, Active> active_;
};

// The two kinds of button: one that acts when the finger is lifted over the
// element it went down on, one that acts on the press. Both return the key of
// the listener they add, so the owner can remove it.
namespace button {
int onRelease(DisplayObject& element, std::function<void()> action);
int onPress(DisplayObject& element, std::function<void()> action);
}  // namespace button

}  // namespace platform
