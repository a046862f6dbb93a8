#pragma once

namespace platform {
class DisplayObject;
}

// Where popups, one-off panels and story holders are while shown and while
// hidden: shown at the centre of the design stage, hidden parked off its left
// edge so that nothing of them can take a touch.
class StagePlacement {
 public:
  static constexpr double kCentreX = 320;
  static constexpr double kCentreY = 480;

  // Visible, at (320, 480).
  static void showAtCentre(platform::DisplayObject& element);
  // Hidden, at x = -3000 (y is kept).
  static void park(platform::DisplayObject& element);
  // Whether the element is where park() leaves it.
  static bool isParked(const platform::DisplayObject& element);
};
