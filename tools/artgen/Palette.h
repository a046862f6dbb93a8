#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace artgen {

// An opaque colour as 0xFFRRGGBB (cairo ARGB32 layout); 0 is a clear pixel.
using Rgba = std::uint32_t;
inline constexpr Rgba kClear = 0;

// The shared picture palette, read from palette.txt ("name rrggbb" per line).
// Sprites and scenery both draw with it.
class Palette {
 public:
  static Palette load(const std::filesystem::path& file);

  // Throws std::runtime_error naming the colour when it is not listed.
  Rgba colour(std::string_view name) const;
  bool has(std::string_view name) const;
  const std::vector<std::string>& names() const { return order_; }

 private:
  std::map<std::string, Rgba, std::less<>> byName_;
  std::vector<std::string> order_;
};

}  // namespace artgen
