#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "platform/display/TextField.h"
#include "platform/display/TextMetrics.h"

namespace platform {

// The game's font through SDL_ttf: measures text in stage units and draws a
// text field's lines into one surface.
class SdlText : public TextMetrics {
 public:
  // The font file of each role ("main" must be among them).
  explicit SdlText(std::map<std::string, std::filesystem::path> roleFiles);
  ~SdlText() override;

  double advance(const std::string& utf8, double size, bool bold, const std::string& role) override;
  double lineHeight(double size, const std::string& role) override;

  // The field drawn at `scale` (device pixels per stage unit), its box
  // `width * scale` wide; the caller owns the surface. Null for empty text.
  SDL_Surface* render(const TextField& field, double scale);

 private:
  TTF_Font* font(int pixelSize, bool bold, const std::string& role);
  std::map<std::string, std::filesystem::path> files_;
  std::map<std::tuple<std::string, int, bool>, TTF_Font*> fonts_;
};

}  // namespace platform
