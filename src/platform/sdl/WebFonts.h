#pragma once

#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <tuple>

namespace platform {

// The game's font at the sizes and weights web pages ask for, opened once
// each and kept while the web views live.
class WebFonts {
 public:
  explicit WebFonts(std::filesystem::path file);
  ~WebFonts();
  WebFonts(const WebFonts&) = delete;
  WebFonts& operator=(const WebFonts&) = delete;

  // Null (logged) when the font cannot be opened. Sizes are clamped to a
  // sane range so a page cannot ask for a glyph cache the size of a screen.
  TTF_Font* get(int pixelSize, bool bold, bool italic);

  static constexpr int kMinSize = 6;
  static constexpr int kMaxSize = 96;

 private:
  std::filesystem::path file_;
  std::map<std::tuple<int, bool, bool>, TTF_Font*> fonts_;
};

}  // namespace platform
