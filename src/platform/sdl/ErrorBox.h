#pragma once

#include <string>

namespace platform {

// An error the player must see even when the game was started from a menu,
// where standard error goes nowhere: a message box with an OK button, on the
// X or Wayland display the game would have opened its window on.
class ErrorBox {
 public:
  // Shows `message` and waits for OK. Does nothing without a display (no
  // DISPLAY or WAYLAND_DISPLAY) or with ZEMO_NO_ERROR_BOX set (tests that
  // run the windowed game on a developer's desktop); returns whether it showed.
  static bool show(const std::string& title, const std::string& message);
};

}  // namespace platform
