#include "platform/input/TouchInput.h"

#include <memory>

#include "platform/display/Container.h"

namespace platform {
namespace {

DisplayObject* hitIn(const Container& c, const Transform& parentT, double x, double y);

// What a touch at (x, y) targets within one child: the child's own content,
// something in its subtree, or the child itself when it is a single touch
// target.
DisplayObject* hitChild(DisplayObject& child, const Transform& t, double x, double y) {
  if (!child.visible) return nullptr;
  if (child.isContainer()) {
    const auto& sub = static_cast<const Container&>(child);
    DisplayObject* hit = hitIn(sub, t, x, y);
    if (hit && !sub.mouseChildren) return sub.mouseEnabled ? &child : nullptr;
    return hit;
  }
  if (!child.mouseEnabled) return nullptr;
  const Transform ct = t.then(child.x, child.y, child.scaleX, child.scaleY);
  return ct.apply(child.contentBounds()).contains(x, y) ? &child : nullptr;
}

// The topmost element under a stage point in `c`'s subtree, honouring
// visibility, masks, mouseEnabled and single touch targets.
DisplayObject* hitIn(const Container& c, const Transform& parentT, double x, double y) {
  const Transform t = parentT.then(c.x, c.y, c.scaleX, c.scaleY);
  if (c.mask && !t.apply(*c.mask).contains(x, y)) return nullptr;
  for (int i = c.numChildren() - 1; i >= 0; --i) {
    if (DisplayObject* hit = hitChild(*c.childAt(i), t, x, y)) return hit;
  }
  // The container's own content (a clip has none; subclasses may).
  if (c.mouseEnabled && t.apply(c.contentBounds()).contains(x, y))
    return const_cast<Container*>(&c);
  return nullptr;
}

}  // namespace

DisplayObject* TouchInput::hitTest(double x, double y) const {
  // The root itself is never a target.
  const Transform identity;
  for (int i = root_.numChildren() - 1; i >= 0; --i) {
    if (DisplayObject* hit = hitChild(*root_.childAt(i), identity, x, y)) return hit;
  }
  return nullptr;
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
  DisplayObject* target = hitTest(x, y);
  active_[id] = {target, target ? target->lifeToken() : std::weak_ptr<int>{}, false};
  send(target, TouchEvent::Type::Down, x, y, id);
}

void TouchInput::move(double x, double y, int id) {
  auto it = active_.find(id);
  DisplayObject* target = hitTest(x, y);
  if (it != active_.end() && !it->second.left && !it->second.downAlive.expired()) {
    DisplayObject* down = it->second.downTarget;
    const bool stillOver =
        target == down || (down->isContainer() && static_cast<Container*>(down)->contains(target));
    if (!stillOver) {
      it->second.left = true;
      send(down, TouchEvent::Type::Leave, x, y, id);
    }
  }
  send(target, TouchEvent::Type::Move, x, y, id);
}

void TouchInput::up(double x, double y, int id) {
  DisplayObject* target = hitTest(x, y);
  auto it = active_.find(id);
  if (it != active_.end()) {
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
  return element.addTouchListener([pressed, self, action](TouchEvent& e) {
    switch (e.type) {
      case TouchEvent::Type::Down:
        *pressed = true;
        break;
      case TouchEvent::Type::Leave:
        // A child of the button may be left for another part of the button.
        if (!self->stageBounds().contains(e.stageX, e.stageY)) *pressed = false;
        break;
      case TouchEvent::Type::Up:
        if (!*pressed) return;
        *pressed = false;
        if (self->visibleOnStage()) action();
        break;
      case TouchEvent::Type::Move:
        break;
    }
  });
}

int onPress(DisplayObject& element, std::function<void()> action) {
  DisplayObject* self = &element;
  return element.addTouchListener(TouchEvent::Type::Down, [self, action](TouchEvent&) {
    if (self->visibleOnStage()) action();
  });
}

}  // namespace button
}  // namespace platform
