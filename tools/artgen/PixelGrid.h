#pragma once

#include "Palette.h"

#include <vector>

namespace artgen {

// A small picture on the pixel grid, before it is scaled up for the stage.
class PixelGrid {
 public:
  PixelGrid() = default;
  PixelGrid(int width, int height);

  int width() const { return w_; }
  int height() const { return h_; }
  Rgba at(int x, int y) const;
  void set(int x, int y, Rgba c);
  bool empty() const;

  // Draws every non-clear pixel of src with its top-left corner at (x, y).
  void blit(const PixelGrid& src, int x, int y);
  PixelGrid flippedX() const;
  // Quarter turns clockwise: 90, 180 or 270.
  PixelGrid rotated(int degrees) const;
  // Rows above `row` drop by one pixel, squashing into the row below: an idle breath.
  PixelGrid sunk(int row) const;
  // Every clear pixel touching an opaque one edge-on becomes `ink`.
  PixelGrid outlined(Rgba ink) const;
  // Every pixel of the given colour becomes another.
  void replace(Rgba from, Rgba to);

 private:
  int w_ = 0;
  int h_ = 0;
  std::vector<Rgba> px_;
};

}  // namespace artgen
