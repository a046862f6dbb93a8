/*
 * Holds a grid of coloured cells, lets the painters draw on it and turns it into a cairo surface
 * or a PNG file. Drawing calls simply overwrite cells and clip at the edges, so their order
 * decides what is on top. blit and stamp treat kClear as see-through, while set, rect and fill
 * write it and so erase. The scale and the pixel size matter only in render, which enlarges each
 * cell to a block.
 */
#include "PixelCanvas.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "PixelTemplate.h"

namespace scenery {

PixelCanvas::PixelCanvas(int w, int h, int scale, int widthPx, int heightPx)
    : w_(w),
      h_(h),
      scale_(scale),
      widthPx_(widthPx),
      heightPx_(heightPx),
      cells_(static_cast<size_t>(w) * static_cast<size_t>(h), kClear) {}

// Rounds up so that the cells cover the whole picture: 97 pixels at scale 2 need 49 cells, the
// last one cut in half. The scale must be at least 1.
PixelCanvas::PixelCanvas(int widthPx, int heightPx, int scale)
    : PixelCanvas((widthPx + scale - 1) / scale, (heightPx + scale - 1) / scale, scale, widthPx,
                  heightPx) {}

PixelCanvas PixelCanvas::layer(int w, int h) {
  return PixelCanvas(w, h, 1, w, h);
}

Colour PixelCanvas::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return kClear;
  return cells_[static_cast<size_t>(y) * w_ + x];
}

void PixelCanvas::set(int x, int y, Colour c) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
  cells_[static_cast<size_t>(y) * w_ + x] = c;
}

void PixelCanvas::fill(Colour c) {
  std::fill(cells_.begin(), cells_.end(), c);
}

// Clips first and then writes the cells directly. A width or height of zero or less paints
// nothing.
void PixelCanvas::rect(int x, int y, int w, int h, Colour c) {
  for (int j = std::max(0, y); j < std::min(h_, y + h); ++j)
    for (int i = std::max(0, x); i < std::min(w_, x + w); ++i) cells_[j * w_ + i] = c;
}

void PixelCanvas::frame(int x, int y, int w, int h, Colour c) {
  hline(x, x + w - 1, y, c);
  hline(x, x + w - 1, y + h - 1, c);
  vline(x, y, y + h - 1, c);
  vline(x + w - 1, y, y + h - 1, c);
}

// Both ends are included and may come in either order, so hline(5, 4) paints two cells. vline
// works the same way.
void PixelCanvas::hline(int x0, int x1, int y, Colour c) {
  if (x1 < x0) std::swap(x0, x1);
  for (int x = x0; x <= x1; ++x) set(x, y, c);
}

void PixelCanvas::vline(int x, int y0, int y1, Colour c) {
  if (y1 < y0) std::swap(y0, y1);
  for (int y = y0; y <= y1; ++y) set(x, y, c);
}

void PixelCanvas::line(int x0, int y0, int x1, int y1, Colour c) {
  // Bresenham's method, with dy kept negative so that one error term serves all directions. From
  // (0, 0) to (3, 1) it paints (0, 0), (1, 0), (2, 1) and (3, 1).
  int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    set(x0, y0, c);
    if (x0 == x1 && y0 == y1) break;
    int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

void PixelCanvas::disc(int cx, int cy, int r, Colour c) {
  ellipse(cx, cy, r, r, c);
}

void PixelCanvas::ellipse(int cx, int cy, int rx, int ry, Colour c) {
  if (rx <= 0 || ry <= 0) {
    set(cx, cy, c);
    return;
  }
  // The +0.5 keeps small circles round instead of diamond-shaped.
  const double ax = rx + 0.5, ay = ry + 0.5;
  for (int y = -ry; y <= ry; ++y)
    for (int x = -rx; x <= rx; ++x)
      if ((x * x) / (ax * ax) + (y * y) / (ay * ay) <= 1.0) set(cx + x, cy + y, c);
}

// Fills row by row: finds where the edges cross the middle of the row, sorts the crossings and
// paints between each pair. Right and bottom borders are left out, so (0,0), (4,0), (4,3), (0,3)
// fills columns 0 to 3 and rows 0 to 2. Fewer than three points paint nothing.
void PixelCanvas::polygon(const Points& pts, Colour c) {
  if (pts.size() < 3) return;
  int ymin = pts[0].second, ymax = ymin;
  for (auto& p : pts) {
    ymin = std::min(ymin, p.second);
    ymax = std::max(ymax, p.second);
  }
  std::vector<double> xs;
  for (int y = ymin; y <= ymax; ++y) {
    const double sy = y + 0.5;
    xs.clear();
    for (size_t i = 0; i < pts.size(); ++i) {
      auto [x0, y0] = pts[i];
      auto [x1, y1] = pts[(i + 1) % pts.size()];
      // Vertices have whole y values and sy ends in .5, so no vertex lies on the scan line. Level
      // edges never count, and the crossings come in pairs.
      if ((y0 <= sy && y1 > sy) || (y1 <= sy && y0 > sy))
        xs.push_back(x0 + (sy - y0) * (x1 - x0) / double(y1 - y0));
    }
    std::sort(xs.begin(), xs.end());
    for (size_t i = 0; i + 1 < xs.size(); i += 2) {
      for (int x = static_cast<int>(xs[i] + 0.5); x < static_cast<int>(xs[i + 1] + 0.5); ++x)
        set(x, y, c);
    }
  }
}

void PixelCanvas::roundRect(int x, int y, int w, int h, int r, Colour c) {
  // Caps the radius at half of each side, so that opposite corners cannot overlap.
  r = std::min({r, w / 2, h / 2});
  rect(x + r, y, w - 2 * r, h, c);
  rect(x, y + r, w, h - 2 * r, c);
  for (int j = 0; j < r; ++j) {
    // Cells inside the quarter circle of each corner.
    for (int i = 0; i < r; ++i) {
      // Distance from the cell's centre to the centre of the arc. With r = 4, cell (2, 0) gives
      // 14.5, within 16, and is painted; (1, 0) gives 18.5 and is not.
      const double dx = r - i - 0.5, dy = r - j - 0.5;
      if (dx * dx + dy * dy <= r * r) {
        set(x + i, y + j, c);
        set(x + w - 1 - i, y + j, c);
        set(x + i, y + h - 1 - j, c);
        set(x + w - 1 - i, y + h - 1 - j, c);
      }
    }
  }
}

void PixelCanvas::dither(int x, int y, int w, int h, Colour c, int phase) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i)
      if (((i + j + phase) & 1) == 0) set(i, j, c);
}

void PixelCanvas::bands(int y0, int y1, const std::vector<Colour>& colours) {
  if (colours.empty() || y1 < y0) return;
  const int n = static_cast<int>(colours.size());
  const int rows = y1 - y0 + 1;
  for (int y = y0; y <= y1; ++y) {
    const int band = std::min(n - 1, (y - y0) * n / rows);
    hline(0, w_ - 1, y, colours[band]);
  }
  // Dither one row either side of each boundary.
  for (int b = 1; b < n; ++b) {
    // First row of band b, rounded up to match the division above. For rows 3 to 31 and four
    // colours the edges are 11, 18 and 25.
    const int edge = y0 + (b * rows + n - 1) / n;
    for (int x = 0; x < w_; ++x) {
      if ((x & 1) == 0) set(x, edge, colours[b - 1]);
      if ((x & 1) == 1) set(x, edge - 1, colours[b]);
    }
  }
}

void PixelCanvas::replace(int x, int y, int w, int h, Colour from, Colour to) {
  for (int j = std::max(0, y); j < std::min(h_, y + h); ++j)
    for (int i = std::max(0, x); i < std::min(w_, x + w); ++i)
      if (cells_[j * w_ + i] == from) cells_[j * w_ + i] = to;
}

// A template cell becomes a block of mag x mag cells. Mirroring only changes which column is read.
void PixelCanvas::stamp(const PixelTemplate& t, int x, int y, bool mirror, int mag) {
  for (int j = 0; j < t.height(); ++j)
    for (int i = 0; i < t.width(); ++i) {
      const Colour c = t.at(mirror ? t.width() - 1 - i : i, j);
      if (c == kClear) continue;
      rect(x + i * mag, y + j * mag, mag, mag, c);
    }
}

// Copies cell for cell and ignores the scale of src, so a layer of scale 1 fits on any canvas.
void PixelCanvas::blit(const PixelCanvas& src, int x, int y) {
  for (int j = 0; j < src.h_; ++j)
    for (int i = 0; i < src.w_; ++i) {
      const Colour c = src.cells_[j * src.w_ + i];
      if (c != kClear) set(x + i, y + j, c);
    }
}

PixelCanvas PixelCanvas::mirrored() const {
  PixelCanvas out = *this;
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) out.cells_[y * w_ + x] = cells_[y * w_ + (w_ - 1 - x)];
  return out;
}

void PixelCanvas::outline(Colour c) {
  // Writes to a copy while testing the old cells, or the ink would spread from its own new cells.
  // Only the four direct neighbours count. The grid does not grow, so a shape touching the edge
  // gets no ink on that side.
  std::vector<Colour> out = cells_;
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      if (at(x, y) != kClear) continue;
      if (opaque(x - 1, y) || opaque(x + 1, y) || opaque(x, y - 1) || opaque(x, y + 1))
        out[y * w_ + x] = c;
    }
  cells_ = std::move(out);
}

cairo_surface_t* PixelCanvas::render() const {
  cairo_surface_t* small = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w_, h_);
  // Cairo requires a flush before direct access to the pixels and mark_dirty after it. Rows are
  // copied singly because the stride may be wider than the cells.
  cairo_surface_flush(small);
  unsigned char* data = cairo_image_surface_get_data(small);
  const int stride = cairo_image_surface_get_stride(small);
  for (int y = 0; y < h_; ++y)
    std::memcpy(data + static_cast<size_t>(y) * stride, &cells_[static_cast<size_t>(y) * w_],
                static_cast<size_t>(w_) * sizeof(Colour));
  cairo_surface_mark_dirty(small);

  cairo_surface_t* big = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, widthPx_, heightPx_);
  cairo_t* cr = cairo_create(big);
  cairo_scale(cr, scale_, scale_);
  cairo_set_source_surface(cr, small, 0, 0);
  // Nearest keeps the blocks sharp, where a smoothing filter would blur their edges. The caller
  // must destroy the returned surface.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(small);
  return big;
}

void PixelCanvas::save(const std::filesystem::path& file) const {
  cairo_surface_t* big = render();
  const cairo_status_t status = cairo_surface_write_to_png(big, file.c_str());
  // Freed before the status is tested, so that a failed write does not leak it.
  cairo_surface_destroy(big);
  if (status != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("cannot write " + file.string() + ": " +
                             cairo_status_to_string(status));
}

}  // namespace scenery
