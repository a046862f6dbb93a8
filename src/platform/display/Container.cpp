/*
 * Keeps an ordered list of owned children, each pointing back to its parent, with the last one on
 * top. Adding and removing keep the list and the parent pointers in step. Both also pass the
 * number of playing clips in the moved subtree to every ancestor, so animating_ tells how many
 * play below a container without walking the tree.
 */
#include "platform/display/Container.h"

#include <algorithm>
#include <stdexcept>

#include "platform/display/Clip.h"

namespace platform {

Container::~Container() {
  // Children go first, last added first, while their parent still exists.
  while (!children_.empty()) {
    children_.back()->parent_ = nullptr;
    children_.pop_back();
  }
}

DisplayObject* Container::childAt(int index) const {
  if (index < 0 || index >= numChildren()) return nullptr;
  return children_[static_cast<size_t>(index)].get();
}

DisplayObject* Container::child(const std::string& name) const {
  for (const auto& c : children_) {
    if (c->name == name) return c.get();
  }
  return nullptr;
}

// For "a.b.c" this looks up a, then b inside it, then c. Each part but the last must be a
// container, or the result is null.
DisplayObject* Container::find(const std::string& dottedPath) const {
  const Container* at = this;
  size_t start = 0;
  while (true) {
    const size_t dot = dottedPath.find('.', start);
    const std::string part = dottedPath.substr(start, dot == std::string::npos ? dot : dot - start);
    DisplayObject* next = at->child(part);
    if (!next || dot == std::string::npos) return next;
    at = dynamic_cast<Container*>(next);
    if (!at) return nullptr;
    start = dot + 1;
  }
}

int Container::indexOf(const DisplayObject* c) const {
  for (size_t i = 0; i < children_.size(); ++i) {
    if (children_[i].get() == c) return static_cast<int>(i);
  }
  return -1;
}

bool Container::contains(const DisplayObject* obj) const {
  for (const DisplayObject* o = obj; o; o = o->parent()) {
    if (o == this) return true;
  }
  return false;
}

DisplayObject* Container::addChildAt(std::unique_ptr<DisplayObject> c, int index) {
  if (!c) return nullptr;
  if (c->parent_) throw std::logic_error("addChildAt: element already has a parent");
  // A container placed inside its own subtree would own itself, and walks up the parents would
  // never end.
  if (c.get() == this || (c->isContainer() && static_cast<Container*>(c.get())->contains(this))) {
    throw std::logic_error("addChildAt: an element cannot contain itself");
  }
  index = std::clamp(index, 0, numChildren());
  c->parent_ = this;
  c->drawn.restacked = true;
  // The object itself does not move when its owning pointer does, so raw stays valid after the
  // insertion.
  DisplayObject* raw = c.get();
  const int animating = animatingIn(*raw);
  children_.insert(children_.begin() + index, std::move(c));
  if (animating != 0) {
    animating_ += animating;
    countAnimatingAbove(animating);
  }
  return raw;
}

DisplayObject* Container::addChild(DisplayObject* existing) {
  // An element already here only changes place, so with three children the top index is 2; a
  // newcomer gets 3.
  const int top = existing && existing->parent_ == this ? numChildren() - 1 : numChildren();
  return addChildAt(existing, top);
}

DisplayObject* Container::addChildAt(DisplayObject* existing, int index) {
  if (!existing) return nullptr;
  if (existing->parent_ == this) {
    setChildIndex(existing, index);
    return existing;
  }
  if (!existing->parent_) {
    throw std::logic_error("addChild: a detached element must be handed over by unique_ptr");
  }
  // Ownership passes straight from the old parent to this one, and both sets of ancestors get
  // their clip counts adjusted on the way.
  return addChildAt(existing->parent_->removeChild(existing), index);
}

std::unique_ptr<DisplayObject> Container::removeChild(DisplayObject* c) {
  const int i = indexOf(c);
  if (i < 0) return nullptr;
  return removeChildAt(i);
}

// The caller receives ownership; dropping the result destroys the child.
std::unique_ptr<DisplayObject> Container::removeChildAt(int index) {
  if (index < 0 || index >= numChildren()) return nullptr;
  auto owned = std::move(children_[static_cast<size_t>(index)]);
  children_.erase(children_.begin() + index);
  owned->parent_ = nullptr;
  drawn.noteLost(owned->drawn);
  if (const int animating = animatingIn(*owned); animating != 0) {
    animating_ -= animating;
    countAnimatingAbove(-animating);
  }
  return owned;
}

int Container::animatingIn(DisplayObject& o) {
  if (!o.isContainer()) return 0;
  const Clip* clip = o.asClip();
  // A clip with a single frame has nothing to advance and is not counted.
  const bool animates = clip && clip->isPlaying() && clip->totalFrames() > 1;
  return static_cast<const Container&>(o).animating_ + (animates ? 1 : 0);
}

void Container::countAnimatingAbove(int delta) {
  // Starts at the parent, because callers have already changed this container's own count.
  for (Container* p = parent(); p; p = p->parent()) p->animating_ += delta;
}

void Container::removeChildren() {
  while (!children_.empty()) removeChildAt(numChildren() - 1);
}

void Container::setChildIndex(DisplayObject* c, int index) {
  const int from = indexOf(c);
  if (from < 0) return;
  // The index is the position after the move: taking A to 2 in A, B, C, D gives B, C, A, D. The
  // clip counts stay unchanged, as the subtree keeps its parent.
  index = std::clamp(index, 0, numChildren() - 1);
  if (from == index) return;
  auto owned = std::move(children_[static_cast<size_t>(from)]);
  children_.erase(children_.begin() + from);
  children_.insert(children_.begin() + index, std::move(owned));
  c->drawn.restacked = true;
}

Rect Container::localBounds() const {
  Rect r = contentBounds();
  for (const auto& c : children_) {
    if (!c->visible) continue;
    const Rect cb = c->localBounds();
    if (cb.empty()) continue;
    Transform t;
    // A child's bounds are in its own coordinates, so its position and scale are applied before
    // they are merged.
    t = t.then(c->x, c->y, c->scaleX, c->scaleY);
    r = r.united(t.apply(cb));
  }
  // The mask is in this container's coordinates and cuts the merged area, children included.
  if (mask) r = r.intersected(*mask);
  return r;
}

}  // namespace platform
