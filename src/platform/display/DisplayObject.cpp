/*
 * Answers questions about an element by walking its parent pointers, and keeps and calls its touch
 * listeners. Nothing is cached, so moving or hiding an ancestor shows in the next answer.
 * Listeners live in one list, where keys identify them and the button mark sits on the entry
 * itself.
 */
#include "platform/display/DisplayObject.h"

#include <algorithm>

#include "platform/display/Container.h"
#include "platform/stage/Stage.h"

namespace platform {

DisplayObject::~DisplayObject() = default;

Stage* DisplayObject::stage() const {
  // An element without a parent is its own top, so a detached tree gives null unless its root is a
  // Stage.
  const DisplayObject* top = this;
  while (top->parent_) top = top->parent_;
  return dynamic_cast<Stage*>(const_cast<DisplayObject*>(top));
}

std::unique_ptr<DisplayObject> DisplayObject::removeFromParent() {
  if (!parent_) return nullptr;
  return parent_->removeChild(this);
}

Transform DisplayObject::stageTransform() const {
  // Collected from the element upwards, then applied in reverse, because each placement is
  // relative to its parent.
  std::vector<const DisplayObject*> chain;
  for (const DisplayObject* o = this; o; o = o->parent_) chain.push_back(o);
  Transform t;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    t = t.then((*it)->x, (*it)->y, (*it)->scaleX, (*it)->scaleY);
  }
  return t;
}

Rect DisplayObject::stageBounds() const {
  return stageTransform().apply(localBounds());
}

bool DisplayObject::visibleOnStage() const {
  for (const DisplayObject* o = this; o; o = o->parent_) {
    if (!o->visible) return false;
  }
  return true;
}

int DisplayObject::addTouchListener(TouchEvent::Type type, TouchListener fn) {
  // Keys count up per element and are not reused, so an old key cannot remove a newer listener.
  const int key = nextListenerKey_++;
  touchListeners_.push_back({key, type, std::move(fn)});
  return key;
}

int DisplayObject::addTouchListener(TouchListener fn) {
  const int key = nextListenerKey_++;
  touchListeners_.push_back({key, std::nullopt, std::move(fn)});
  return key;
}

void DisplayObject::removeTouchListener(int key) {
  std::erase_if(touchListeners_, [key](const Listener& l) { return l.key == key; });
}

void DisplayObject::markButton(int key) {
  for (auto& l : touchListeners_) {
    if (l.key == key) l.button = true;
  }
}

bool DisplayObject::isButton() const {
  return std::any_of(touchListeners_.begin(), touchListeners_.end(),
                     [](const Listener& l) { return l.button; });
}

void DisplayObject::removeAllTouchListeners() {
  touchListeners_.clear();
}

// A listener removed by an earlier one still gets this event; one added waits for the next.
void DisplayObject::dispatchTouch(TouchEvent& e) {
  // Copy first: a listener may add or remove listeners, or destroy this element.
  std::vector<TouchListener> due;
  for (const auto& l : touchListeners_) {
    if (!l.type || *l.type == e.type) due.push_back(l.fn);
  }
  std::weak_ptr<int> alive = life_;
  e.currentTarget = this;
  for (auto& fn : due) {
    fn(e);
    // Once the token has expired, the remaining copies are dropped.
    if (alive.expired()) return;
  }
}

}  // namespace platform
