/*
 * Brings SDL up lazily on the first `get`, in dependency order: driver choice, SDL, image and font
 * libraries, then the shared text object that is installed as the text measure.
 */
#include "platform/sdl/SdlSystem.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdlib>

#include "platform/library/AssetError.h"
#include "platform/sdl/FontLocator.h"

namespace platform {

SdlSystem& SdlSystem::get(bool headless) {
  // The first call's `headless` decides for the process; later calls get the same instance
  // whatever they pass.
  static SdlSystem sys(headless);
  return sys;
}

SdlSystem::SdlSystem(bool headless) {
  if (headless) {
    // Never touch a display or a sound card.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, headless ? "1" : "0");
  if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    throw AssetError("SDL", "init", SDL_GetError());
  }
  IMG_Init(IMG_INIT_PNG);
  if (!TTF_WasInit() && TTF_Init() != 0) throw AssetError("SDL_ttf", "init", TTF_GetError());
  text_ = std::make_shared<SdlText>(FontLocator::gameFonts());
  TextMetrics::install(text_);
}

}  // namespace platform
