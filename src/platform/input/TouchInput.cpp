/*
 * Turns finger positions into Down, Move, Leave and Up events on the display tree and builds two
 * kinds of button from them. down() records the element hit under its touch id; move() and up()
 * compare that record with what now lies under the finger and send a Leave when the pressed
 * element has been left. send() delivers events by bubbling from target to root. The buttons are
 * plain listeners on those events, so they rely on Leave arriving before Up.
 */
#include "platform/input/TouchInput.h"

#include <memory>

#include "platform/display/Container.h"
#include "platform/display/HitTest.h"

namespace platform {

DisplayObject* TouchInput::hitTest(double x, double y) const {
  return platform::hitTest(root_, x, y);
}

void TouchInput::send(DisplayObject* target, TouchEvent::Type type, double x, double y, int id) {
  if (!target) return;
  TouchEvent e;
  e.type = type;
  e.touchId = id;
  e.stageX = x;
  e.stageY = y;
  e.target = target;
  // Bubble through the chain as it stood when the touch happened; elements a
  // listener destroys on the way are skipped.
  std::vector<std::pair<DisplayObject*, std::weak_ptr<int>>> chain;
  for (DisplayObject* o = target; o; o = o->parent()) chain.push_back({o, o->lifeToken()});
  for (auto& [o, alive] : chain) {
    if (alive.expired()) continue;
    o->dispatchTouch(e);
    if (e.propagationStopped) break;
  }
}

void TouchInput::down(double x, double y, int id) {
  if (overlay && overlay(TouchEvent::Type::Down, x, y, id)) return;
  DisplayObject* target = hitTest(x, y);
  // Stored before the event goes out, so if a Down listener destroys the target, move() and up()
  // find its token expired. A touch on nothing stores an empty token, which reads as expired too.
  active_[id] = {target, target ? target->lifeToken() : std::weak_ptr<int>{}, false};
  send(target, TouchEvent::Type::Down, x, y, id);
}

void TouchInput::move(double x, double y, int id) {
  if (overlay && overlay(TouchEvent::Type::Move, x, y, id)) return;
  auto it = active_.find(id);
  DisplayObject* target = hitTest(x, y);
  if (it != active_.end() && !it->second.left && !it->second.downAlive.expired()) {
    DisplayObject* down = it->second.downTarget;
    const bool stillOver =
        target == down || (down->isContainer() && static_cast<Container*>(down)->contains(target));
    if (!stillOver) {
      // One Leave per touch: coming back over the element does not press it again.
      it->second.left = true;
      send(down, TouchEvent::Type::Leave, x, y, id);
    }
  }
  send(target, TouchEvent::Type::Move, x, y, id);
}

void TouchInput::up(double x, double y, int id) {
  if (overlay && overlay(TouchEvent::Type::Up, x, y, id)) return;
  DisplayObject* target = hitTest(x, y);
  auto it = active_.find(id);
  if (it != active_.end()) {
    // Copied and erased before any event is sent, so a listener that starts a touch with this id
    // keeps its new record.
    Active a = it->second;
    active_.erase(it);
    if (!a.left && !a.downAlive.expired()) {
      DisplayObject* down = a.downTarget;
      const bool over = target == down ||
                        (down->isContainer() && static_cast<Container*>(down)->contains(target));
      if (!over) send(down, TouchEvent::Type::Leave, x, y, id);
    }
  }
  send(target, TouchEvent::Type::Up, x, y, id);
}

namespace button {

int onRelease(DisplayObject& element, std::function<void()> action) {
  auto pressed = std::make_shared<bool>(false);
  DisplayObject* self = &element;
  const int key = element.addTouchListener([pressed, self, action](TouchEvent& e) {
    switch (e.type) {
      case TouchEvent::Type::Down:
        *pressed = true;
        break;
      // Leave bubbles up from the child: sliding from label to background stays inside the bounds
      // and keeps the press.
      case TouchEvent::Type::Leave:
        // A child of the button may be left for another part of the button.
        if (!self->stageBounds().contains(e.stageX, e.stageY)) *pressed = false;
        break;
      case TouchEvent::Type::Up:
        // An Up whose Down landed elsewhere bubbles here too and must not act.
        if (!*pressed) return;
        *pressed = false;
        if (self->visibleOnStage()) action();
        break;
      case TouchEvent::Type::Move:
        break;
    }
  });
  element.markButton(key);
  return key;
}

int onPress(DisplayObject& element, std::function<void()> action) {
  DisplayObject* self = &element;
  const int key = element.addTouchListener(TouchEvent::Type::Down, [self, action](TouchEvent&) {
    if (self->visibleOnStage()) action();
  });
  element.markButton(key);
  return key;
}

}  // namespace button
}  // namespace platform
