#include "platform/sdl/WindowIdentity.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>

#include "platform/log/Log.h"

namespace platform {

namespace {

std::filesystem::path& iconFile() {
  static std::filesystem::path file;
  return file;
}

}  // namespace

void WindowIdentity::setIconFile(const std::filesystem::path& png) {
  iconFile() = png;
}

void WindowIdentity::nameClass() {
  // SDL reads these when its video starts; overwrite is off so a user's own
  // choice stands.
  setenv("SDL_VIDEO_X11_WMCLASS", kAppId, 0);
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", kAppId, 0);
}

void WindowIdentity::apply(SDL_Window* window) {
  if (iconFile().empty()) return;
  SDL_Surface* icon = IMG_Load(iconFile().c_str());
  if (!icon) {
    logWarn("window icon ", iconFile().string(), ": ", IMG_GetError());
    return;
  }
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

}  // namespace platform
