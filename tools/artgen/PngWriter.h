#pragma once

#include "PixelGrid.h"

#include <filesystem>

namespace artgen {

// Writes a pixel grid as a PNG, each grid pixel a scale × scale block.
class PngWriter {
 public:
  static void write(const PixelGrid& grid, int scale, const std::filesystem::path& file);
};

}  // namespace artgen
