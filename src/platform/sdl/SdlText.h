#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/display/TextField.h"
#include "platform/display/TextMetrics.h"

namespace platform {

// The game's font through SDL_ttf: measures text in stage units and draws a
// text field's lines into one surface.
class SdlText : public TextMetrics {
 public:
  explicit SdlText(std::filesystem::path fontFile);
  ~SdlText() override;

  double advance(const std::string& utf8, double size, bool bold) override;
  double lineHeight(double size) override;

  // The field drawn at `scale` (device pixels per stage unit), its box
  // `width * scale` wide; the caller owns the surface. Null for empty text.
  SDL_Surface* render(const TextField& field, double scale);

 private:
  TTF_Font* font(int pixelSize, bool bold);
  std::filesystem::path file_;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
};

}  // namespace platform
