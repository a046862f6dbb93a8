#pragma once

#include <string>
#include <vector>

#include "Colours.h"

namespace scenery {

// A small hand-made pixel picture (a figure, a lock, a glyph), read from a
// text recipe: one character per cell.
class PixelTemplate {
 public:
  PixelTemplate() = default;
  PixelTemplate(std::string name, int width, int height, std::vector<Colour> cells);

  const std::string& name() const { return name_; }
  int width() const { return w_; }
  int height() const { return h_; }
  Colour at(int x, int y) const;
  // A copy with every cell of colour `from` painted `to`.
  PixelTemplate recoloured(Colour from, Colour to) const;

 private:
  std::string name_;
  int w_ = 0;
  int h_ = 0;
  std::vector<Colour> cells_;
};

}  // namespace scenery
