#pragma once

#include <memory>

#include "platform/sdl/SdlText.h"

namespace platform {

// SDL, SDL_image and SDL_ttf set up once for the process, with the game's
// font installed as the text measure.
class SdlSystem {
 public:
  static SdlSystem& get(bool headless);
  SdlText& text() { return *text_; }

 private:
  explicit SdlSystem(bool headless);
  std::shared_ptr<SdlText> text_;
};

}  // namespace platform
