#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/Geometry.h"
#include "platform/input/KeyAction.h"

namespace platform {

class Container;
class TouchInput;

// The keyboard and pad focus over the display tree. The focusable controls
// are the visible buttons a tap on their centre would reach, so a popup that
// shuts out touches to what is under it shuts out the focus too. Pressing the
// focused control is a touch down and up on its centre through TouchInput,
// the same path as a tap, so every button's press and release rules hold.
//
// What a control is for comes from its focusRole, or, when that is ByName,
// from the table of instance names the game gives (`roles`).
class Focus {
 public:
  Focus(Container& root, TouchInput& touch) : root_(root), touch_(touch) {}

  // A key or pad press: shows the ring and carries out the action.
  void act(KeyAction action);
  // The mouse or a finger was used: the ring hides until the next key.
  void pointerUsed() { shown_ = false; }
  bool shown() const { return shown_; }

  // Follows the tree once a tick while the ring is shown: a focus whose
  // control went away, or a newly shown control marked as the default,
  // moves the focus to the default.
  void refresh();
  // The end of every tick: a finger a scroll key left on a column is lifted,
  // then the focus follows the tree (while the ring shows).
  void endTick();
  // The focused control, or null.
  DisplayObject* focused() const;

  // The focusable controls in reading order (rows top to bottom, each row
  // left to right).
  std::vector<DisplayObject*> controls() const;
  FocusRole roleOf(const DisplayObject& o) const;

  // Instance names and the role a control of that name has. A Default that
  // comes earlier in `defaultOrder` wins over a later one.
  std::map<std::string, FocusRole> roles;
  std::vector<std::string> defaultOrder;

  // The part of the stage the player sees; controls outside it (popups
  // parked off the stage) are not focusable.
  Rect screen{0, 0, 640, 960};

  // The part of `o` the player sees: its bounds cut by its ancestors' masks
  // and by `screen`.
  Rect shownRect(const DisplayObject& o) const;

  // How far one step of the arrow keys scrolls a column, in stage units.
  static constexpr double kScrollStep = 100;

 private:
  struct Tracked {
    DisplayObject* object;
    std::weak_ptr<int> alive;
  };
  void setFocus(DisplayObject* o);
  DisplayObject* defaultOf(const std::vector<DisplayObject*>& list) const;
  void move(KeyAction direction, const std::vector<DisplayObject*>& list);
  void press(DisplayObject& o);
  void scroll(double dy);
  void liftFinger();
  // The shown element with role `role` that is drawn topmost, or null.
  DisplayObject* topmostWithRole(FocusRole role, bool mustBeControl) const;

  // The touch id of the finger the scroll keys draw with, apart from the
  // mouse's and the screen's fingers.
  static constexpr int kFinger = 90;

  Container& root_;
  TouchInput& touch_;
  bool shown_ = false;
  Tracked focus_{nullptr, {}};
  std::vector<Tracked> last_;
  // Where a scroll key's finger rests until the end of the tick.
  std::optional<Point> finger_;
};

}  // namespace platform
