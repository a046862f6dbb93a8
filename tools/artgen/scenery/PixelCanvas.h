#pragma once

#include <cairo.h>

#include <filesystem>
#include <utility>
#include <vector>

#include "Colours.h"

namespace scenery {

class PixelTemplate;

// A picture drawn on a coarse grid of cells, each cell later shown as a
// scale x scale block of design units. All drawing is in cells; saving scales
// up nearest-neighbour so edges stay hard.
class PixelCanvas {
 public:
  using Points = std::vector<std::pair<int, int>>;

  // A picture of widthPx x heightPx design units on cells of scale units.
  // When the size is not a multiple of the scale the last cells are cropped.
  PixelCanvas(int widthPx, int heightPx, int scale);
  // A free-standing layer of w x h cells (scale 1), for parts drawn apart
  // and then outlined and placed.
  static PixelCanvas layer(int w, int h);

  int width() const { return w_; }
  int height() const { return h_; }
  int scale() const { return scale_; }
  int widthPx() const { return widthPx_; }
  int heightPx() const { return heightPx_; }

  Colour at(int x, int y) const;
  bool opaque(int x, int y) const { return at(x, y) != kClear; }
  void set(int x, int y, Colour c);
  void fill(Colour c);
  void rect(int x, int y, int w, int h, Colour c);
  void frame(int x, int y, int w, int h, Colour c);
  void hline(int x0, int x1, int y, Colour c);
  void vline(int x, int y0, int y1, Colour c);
  void line(int x0, int y0, int x1, int y1, Colour c);
  void disc(int cx, int cy, int r, Colour c);
  void ellipse(int cx, int cy, int rx, int ry, Colour c);
  void polygon(const Points& pts, Colour c);
  void roundRect(int x, int y, int w, int h, int r, Colour c);
  // Checkerboard of c over the area: the retro stand-in for a half-tone.
  void dither(int x, int y, int w, int h, Colour c, int phase = 0);
  // Rows y0..y1 in bands of the given colours, top to bottom, with a row of
  // checker dither where two bands meet.
  void bands(int y0, int y1, const std::vector<Colour>& colours);
  // Recolours opaque cells of the area that hold `from`.
  void replace(int x, int y, int w, int h, Colour from, Colour to);
  void stamp(const PixelTemplate& t, int x, int y, bool mirror = false, int mag = 1);
  void blit(const PixelCanvas& src, int x, int y);
  // A left-right mirror image of the whole canvas.
  PixelCanvas mirrored() const;
  // Every clear cell beside (4-neighbourhood) an opaque one becomes c.
  void outline(Colour c);
  // Draws a part on its own clear layer of w x h cells, gives it the ink
  // outline and places its top-left corner (mirrored if asked) at (x, y), so
  // parts drawn later stand out from those behind them.
  template <typename Draw>
  void outlinedPart(int x, int y, int w, int h, Draw&& draw, bool mirror = false) {
    PixelCanvas part = layer(w, h);
    draw(part);
    part.outline(col("ink"));
    blit(mirror ? part.mirrored() : part, x, y);
  }

  // Full-size surface (widthPx x heightPx); the caller destroys it.
  cairo_surface_t* render() const;
  // Writes the full-size PNG; throws std::runtime_error when that fails.
  void save(const std::filesystem::path& file) const;

 private:
  PixelCanvas(int w, int h, int scale, int widthPx, int heightPx);
  int w_;
  int h_;
  int scale_;
  int widthPx_;
  int heightPx_;
  std::vector<Colour> cells_;
};

}  // namespace scenery
