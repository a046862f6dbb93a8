#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace artgen {

// An opaque colour as 0xFFRRGGBB (cairo ARGB32 layout); 0 is a clear pixel.
using Rgba = std::uint32_t;
inline constexpr Rgba kClear = 0;

// The shared picture palette, read from palette.txt ("name rrggbb" per line).
class Palette {
 public:
  static Palette load(const std::filesystem::path& file);

  // Throws std::runtime_error naming the colour when it is not listed.
  Rgba colour(const std::string& name) const;
  bool has(const std::string& name) const;
  const std::vector<std::string>& names() const { return order_; }

 private:
  std::map<std::string, Rgba> byName_;
  std::vector<std::string> order_;
};

}  // namespace artgen
