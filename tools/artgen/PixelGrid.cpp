/*
 * Stores a small picture row by row in one vector and makes changed copies of it. Reads outside
 * the picture give kClear and writes there are dropped, so blit and outlined can run over the
 * edges without checks of their own. set, blit and replace change the grid in place, while the
 * other transforms return a new one.
 */
#include "PixelGrid.h"

#include <algorithm>

namespace artgen {

PixelGrid::PixelGrid(int width, int height)
    : w_(width), h_(height), px_(static_cast<size_t>(width * height), kClear) {}

Rgba PixelGrid::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return kClear;
  return px_[static_cast<size_t>(y * w_ + x)];
}

void PixelGrid::set(int x, int y, Rgba c) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
  px_[static_cast<size_t>(y * w_ + x)] = c;
}

bool PixelGrid::empty() const {
  return std::all_of(px_.begin(), px_.end(), [](Rgba c) { return c == kClear; });
}

void PixelGrid::blit(const PixelGrid& src, int x, int y) {
  for (int sy = 0; sy < src.h_; ++sy) {
    for (int sx = 0; sx < src.w_; ++sx) {
      Rgba c = src.at(sx, sy);
      if (c != kClear) set(x + sx, y + sy, c);
    }
  }
}

PixelGrid PixelGrid::flippedX() const {
  PixelGrid out(w_, h_);
  for (int y = 0; y < h_; ++y) {
    for (int x = 0; x < w_; ++x) out.set(w_ - 1 - x, y, at(x, y));
  }
  return out;
}

PixelGrid PixelGrid::rotated(int degrees) const {
  // Negative angles wrap round: -90 gives -1 and then 3 turns. Anything short of 90 gives none.
  int turns = ((degrees / 90) % 4 + 4) % 4;
  PixelGrid cur = *this;
  for (int t = 0; t < turns; ++t) {
    PixelGrid next(cur.h_, cur.w_);
    for (int y = 0; y < cur.h_; ++y) {
      for (int x = 0; x < cur.w_; ++x) next.set(cur.h_ - 1 - y, x, cur.at(x, y));
    }
    cur = std::move(next);
  }
  return cur;
}

PixelGrid PixelGrid::sunk(int row) const {
  PixelGrid out = *this;
  // With row 3, last is 2: rows 1 and 0 move down to 2 and 1, and row 0 is cleared. A row of 0
  // gives -1 and an unchanged copy.
  int last = std::min(row, h_) - 1;
  for (int y = last; y >= 1; --y) {
    for (int x = 0; x < w_; ++x) {
      Rgba above = at(x, y - 1);
      // The lowest sunk row keeps what it had where nothing falls onto it.
      if (above != kClear || y != last) out.set(x, y, above);
    }
  }
  for (int x = 0; x < w_ && last >= 0; ++x) out.set(x, 0, kClear);
  return out;
}

PixelGrid PixelGrid::outlined(Rgba ink) const {
  PixelGrid out = *this;
  for (int y = 0; y < h_; ++y) {
    for (int x = 0; x < w_; ++x) {
      if (at(x, y) != kClear) continue;
      // Reading the original while writing to the copy keeps fresh ink from counting as a
      // neighbour and spreading.
      if (at(x - 1, y) != kClear || at(x + 1, y) != kClear || at(x, y - 1) != kClear ||
          at(x, y + 1) != kClear) {
        out.set(x, y, ink);
      }
    }
  }
  return out;
}

void PixelGrid::replace(Rgba from, Rgba to) {
  std::replace(px_.begin(), px_.end(), from, to);
}

}  // namespace artgen
