#pragma once

#include <optional>
#include <string>

#include "platform/input/KeyAction.h"

namespace platform {

// Keys and pad buttons by SDL's names and codes, and what each asks of the
// focus. A name SDL does not know has no value; a known key with no use here
// is KeyAction::None.
class InputNames {
 public:
  // An SDL key name ("Return", "Tab", "Keypad Enter", "1"), optionally after
  // "Shift+".
  static std::optional<KeyAction> key(const std::string& name);
  // An SDL game controller button name ("a", "dpup", "start").
  static std::optional<KeyAction> padButton(const std::string& name);
  static KeyAction forKeycode(int keycode, bool shift);
  static KeyAction forPadButton(int button);
};

}  // namespace platform
