#pragma once

#include <SDL.h>

#include <cstddef>
#include <string>

namespace platform {

// Pictures of web pages: PNG and JPEG only, checked against the size caps in
// their headers before anything is decoded, so a small file cannot unpack
// into a huge surface.
class WebImage {
 public:
  static constexpr std::size_t kMaxBytes = 1024 * 1024;
  static constexpr int kMaxSide = 2048;

  // The width and height a PNG or JPEG header states; false for other data.
  static bool dimensions(const std::string& bytes, int& width, int& height);
  // An ARGB8888 surface the caller frees, or null (too large, unknown or
  // broken).
  static SDL_Surface* decode(const std::string& bytes);
};

}  // namespace platform
