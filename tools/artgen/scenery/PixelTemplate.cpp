/*
 * Stores cells row by row, reads as clear outside the picture, and recolours a copy so that the
 * template itself stays unchanged.
 */
#include "PixelTemplate.h"

#include <utility>

namespace scenery {

// cells must hold width * height colours, top row first.
PixelTemplate::PixelTemplate(std::string name, int width, int height, std::vector<Colour> cells)
    : name_(std::move(name)), w_(width), h_(height), cells_(std::move(cells)) {}

Colour PixelTemplate::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return kClear;
  return cells_[static_cast<size_t>(y) * w_ + x];
}

PixelTemplate PixelTemplate::recoloured(Colour from, Colour to) const {
  PixelTemplate copy = *this;
  for (Colour& c : copy.cells_)
    if (c == from) c = to;
  return copy;
}

}  // namespace scenery
