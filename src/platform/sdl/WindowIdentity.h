#pragma once

#include <filesystem>
#include <string>

struct SDL_Window;

namespace platform {

// What task bars and docks know the game's window by: its class (X11
// WM_CLASS, Wayland app id), which is the desktop entry's id so the window is
// matched to its menu entry, and its icon.
class WindowIdentity {
 public:
  static constexpr const char* kAppId = "invalid.zemo.Zemo";

  // The picture the next window gets as its icon.
  static void setIconFile(const std::filesystem::path& png);
  // Before SDL's video starts: names the window's class, unless the
  // environment already does.
  static void nameClass();
  // Gives a new window its icon; a missing picture is logged, not fatal.
  static void apply(SDL_Window* window);
};

}  // namespace platform
