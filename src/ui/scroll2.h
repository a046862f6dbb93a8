#pragma once

#include <memory>
#include <vector>

#include "platform/display/Clip.h"
#include "platform/display/Container.h"

// The base of a list moved by a finger drawn over it: a window of fixed
// height (the list's own height when `_scr_ini` runs, given by the background
// the concrete list places in the editor) in which a column of entries slides
// up and down, follows the finger one to one, glides on after release, springs
// back when pulled past either end, and hides entries outside the window.
// The list's origin is the centre of the window; entries are centred on their
// own origin. The owner masks the window and calls `scr_loop` once per tick.
class scroll2 : public platform::Clip {
 public:
  // Touch states.
  static constexpr int kIdle = 0, kPressed = 1, kDragging = 3;
  // Spring-back states: returning to MIN_Y (pulled up past the end) or to
  // MAX_Y (pulled down past the start).
  static constexpr int kNoReturn = 0, kToMin = 1, kToMax = 2;
  // A press becomes a drag only after the finger moves more than this.
  static constexpr int kDragThreshold = 10;

  ~scroll2() override;

  // Measures the window, adds `objContainer` above every other child and
  // starts listening for the list's own touches.
  void _scr_ini();
  // Appends an entry below the last one; `layoutHeight` > 0 replaces the
  // entry's own height in the stacking. False, and nothing changed, when
  // there is no entry or the list has not been set up. `width` has no effect.
  bool _entry(std::unique_ptr<platform::DisplayObject> obj, double layoutHeight = 0,
              double width = 0);
  // One tick of gliding, springing back and the visibility pass.
  void scr_loop();
  // Shows exactly the entries that overlap the window.
  void _visibleCheck();
  // Drops every entry and the container and stops listening for touches.
  void _scr_remove();
  // The app went to the background: a finger that was down is gone, so the
  // list must not stay pressed (a press would otherwise be refused for ever).
  void _deactivate();

  platform::Container* objContainer = nullptr;
  int myHeight = 0;
  std::vector<platform::DisplayObject*> containerArray;
  std::vector<double> heightArray;
  double MAX_Y = 0, MIN_Y = 0;
  int mouseDownFlg = kIdle;
  int zeroFlg = kNoReturn;
  double movementY = 0;
  double loopMovementY = 0;
  double click_Y = 0, def_click_Y = 0;

 private:
  void _tapDown(double stageY);
  void _move(double stageY);
  void _noTouch();
  void _noTouchOUT();
  static double ownHeight(const platform::DisplayObject& obj);
  double entriesHeight() const;
  std::vector<int> touchKeys_;
};
