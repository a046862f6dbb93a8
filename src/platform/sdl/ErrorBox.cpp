#include "platform/sdl/ErrorBox.h"

#include <SDL.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {

bool set(const char* var) {
  const char* v = std::getenv(var);
  return v && *v;
}

}  // namespace

bool ErrorBox::show(const std::string& title, const std::string& message) {
  if (set("ZEMO_NO_ERROR_BOX") || !(set("DISPLAY") || set("WAYLAND_DISPLAY"))) return false;
  // The game is ending: a request to terminate ends it even while the box
  // waits, where SDL's own handlers would only queue a quit nobody reads.
  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGTERM, SIG_DFL);
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr) !=
      0) {
    std::fprintf(stderr, "zemo: cannot show the message in a box: %s\n", SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace platform
