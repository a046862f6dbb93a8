#pragma once

#include <filesystem>
#include <vector>

#include "PixelCanvas.h"

namespace scenery {

// The game's icon for the desktop: the castle of the highest rank on its
// mound, before a sky tile with rounded corners and a strip of grass.
class IconPainter {
 public:
  // The icon is drawn on a square of this many cells.
  static constexpr int kCells = 128;
  // The square sizes of the desktop's icon theme folders.
  static const std::vector<int>& sizes();

  // The icon at kCells * scale pixels, each cell a scale x scale block.
  static PixelCanvas icon(int scale);
  // Writes <dir>/<N>x<N>/apps/<name>.png for every size: the sizes of whole
  // cells nearest-neighbour, the smaller ones smoothly scaled down from the
  // one-cell-a-pixel icon. Throws std::runtime_error when a file cannot be written.
  static void writeAll(const std::filesystem::path& dir, const char* name);
};

}  // namespace scenery
