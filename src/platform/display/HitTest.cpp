#include "platform/display/HitTest.h"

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

DisplayObject* hitTest(const Container& root, double x, double y) {
  const Transform identity;
  for (int i = root.numChildren() - 1; i >= 0; --i) {
    if (DisplayObject* hit = hitChild(*root.childAt(i), identity, x, y)) return hit;
  }
  return nullptr;
}

}  // namespace platform
