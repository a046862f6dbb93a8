#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/DisplayObject.h"

namespace platform {

// An element with ordered children. The container owns its children; there is
// one path for adding and re-parenting (addChildAt).
class Container : public DisplayObject {
 public:
  ~Container() override;

  // When false, touches anywhere in the subtree target this container itself.
  bool mouseChildren = true;
  // A rectangular mask in local coordinates: children draw and hit only inside.
  std::optional<Rect> mask;

  bool isContainer() const override { return true; }

  int numChildren() const { return static_cast<int>(children_.size()); }
  DisplayObject* childAt(int index) const;
  // The first direct child with this name, or null.
  DisplayObject* child(const std::string& name) const;
  template <typename T>
  T* childAs(const std::string& name) const {
    return dynamic_cast<T*>(child(name));
  }
  // A descendant by a dotted path of names ("pop.ok_btn"), or null.
  DisplayObject* find(const std::string& dottedPath) const;
  int indexOf(const DisplayObject* child) const;
  bool contains(const DisplayObject* obj) const;

  // Adds a new child on top (or at `index`) and returns it.
  template <typename T>
  T* addChild(std::unique_ptr<T> child) {
    T* raw = child.get();
    addChildAt(std::unique_ptr<DisplayObject>(std::move(child)), numChildren());
    return raw;
  }
  DisplayObject* addChildAt(std::unique_ptr<DisplayObject> child, int index);
  // Re-parents an element that lives elsewhere in the tree (or is already
  // here: then it moves to the top / to `index`).
  DisplayObject* addChild(DisplayObject* existing);
  DisplayObject* addChildAt(DisplayObject* existing, int index);
  std::unique_ptr<DisplayObject> removeChild(DisplayObject* child);
  std::unique_ptr<DisplayObject> removeChildAt(int index);
  void removeChildren();
  void setChildIndex(DisplayObject* child, int index);
  void bringToTop(DisplayObject* child) { setChildIndex(child, numChildren() - 1); }

  const std::vector<std::unique_ptr<DisplayObject>>& children() const { return children_; }

  Rect localBounds() const override;

  // Clips below this one that are playing and have more than one frame: the
  // stage's tick walks only into subtrees that have some.
  int animatingClips() const { return animating_; }

 protected:
  // A clip that starts or stops animating tells every container above it.
  void countAnimatingAbove(int delta);

 private:
  // The animating clips an element brings with it: itself and those below.
  static int animatingIn(DisplayObject& o);
  std::vector<std::unique_ptr<DisplayObject>> children_;
  int animating_ = 0;
};

}  // namespace platform
