#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/ColorTransform.h"
#include "platform/display/Geometry.h"
#include "platform/display/TouchEvent.h"

namespace platform {

class Clip;
class Container;
class Stage;

// What a key or pad button does with an element that is one of the
// focusable controls (see Focus). ByName leaves it to the focus's table of
// instance names. DefaultBack is a popup's only way on: the default and the
// way back at once.
enum class FocusRole { ByName, Plain, Default, Back, DefaultBack, Item1, Item2, Speed, Scroll };

// The x coordinate that popups and panels are parked at when hidden.
inline constexpr double kParkX = -3000;

// An element of the display tree. Position, scale (negative mirrors), opacity,
// visibility and colour transform are plain fields: the game sets them
// directly, the renderer reads them every frame.
class DisplayObject {
 public:
  DisplayObject() = default;
  DisplayObject(const DisplayObject&) = delete;
  DisplayObject& operator=(const DisplayObject&) = delete;
  virtual ~DisplayObject();

  std::string name;
  double x = 0, y = 0;
  double scaleX = 1, scaleY = 1;
  double alpha = 1;
  bool visible = true;
  ColorTransform colorTransform;
  // Whether this element itself can be the target of a touch.
  bool mouseEnabled = true;
  FocusRole focusRole = FocusRole::ByName;

  Container* parent() const { return parent_; }
  Stage* stage() const;
  // Detaches from the parent and returns ownership to the caller.
  std::unique_ptr<DisplayObject> removeFromParent();

  // Bounds of the element's own content in its local space (without children).
  virtual Rect contentBounds() const { return {}; }
  // Bounds of the element and its visible descendants in its local space.
  virtual Rect localBounds() const { return contentBounds(); }
  // Bounds in stage coordinates.
  Rect stageBounds() const;
  Transform stageTransform() const;
  Point localToStage(Point p) const { return stageTransform().apply(p); }
  Point stageToLocal(Point p) const { return stageTransform().inverse(p); }
  // Visible itself and through every ancestor.
  bool visibleOnStage() const;

  // Touch listeners, called with the event while it bubbles through this
  // element. Keys let the owner remove them again.
  using TouchListener = std::function<void(TouchEvent&)>;
  int addTouchListener(TouchEvent::Type type, TouchListener fn);
  // A listener for every kind of notice.
  int addTouchListener(TouchListener fn);
  void removeTouchListener(int key);
  void removeAllTouchListeners();
  bool hasTouchListeners() const { return !touchListeners_.empty(); }
  // Marks the listener under `key` as a button's: an element with one is a
  // control the keyboard can focus and press.
  void markButton(int key);
  bool isButton() const;
  void dispatchTouch(TouchEvent& e);

  // A token that dies with the element, so walkers holding plain pointers can
  // tell whether the element still exists.
  std::weak_ptr<int> lifeToken() const { return life_; }

  virtual bool isContainer() const { return false; }
  virtual Clip* asClip() { return nullptr; }

 private:
  friend class Container;
  Container* parent_ = nullptr;
  struct Listener {
    int key;
    std::optional<TouchEvent::Type> type;
    TouchListener fn;
    bool button = false;
  };
  std::vector<Listener> touchListeners_;
  int nextListenerKey_ = 1;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace platform
