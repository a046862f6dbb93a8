#pragma once

namespace platform {

// What a key or a pad button asks of the focus, whatever device it came from.
enum class KeyAction {
  None,
  Next,
  Previous,
  Left,
  Right,
  Up,
  Down,
  Press,
  Back,
  Item1,
  Item2,
  Speed,
  PageUp,
  PageDown,
  Home,
  End
};

}  // namespace platform
