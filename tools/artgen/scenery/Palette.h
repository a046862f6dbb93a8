#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace scenery {

// A colour as premultiplied 0xAARRGGBB, the layout of a cairo ARGB32 pixel.
// Scenery pixels are either fully opaque or fully clear.
using Colour = std::uint32_t;
inline constexpr Colour kClear = 0;

// The shared limited palette, by the names the recipes use ("ink", "dark-gold", ...).
class Palette {
 public:
  // Throws std::runtime_error naming the colour when it is not in the palette.
  static Colour byName(std::string_view name);
  static bool has(std::string_view name);
  // Whole palette as "name rrggbb" lines, in palette order.
  static std::string listing();
};

// Shorthand used by the painters.
inline Colour col(std::string_view name) {
  return Palette::byName(name);
}

}  // namespace scenery
