#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// Thrown when a window is asked for on a machine with no display to show it
// on (no X or Wayland session, or only a video driver that draws nowhere).
class NoDisplayError : public std::runtime_error {
 public:
  explicit NoDisplayError(const std::string& why) : std::runtime_error(why) {}
};

}  // namespace platform
