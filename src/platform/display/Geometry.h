/*
 * Supplies the points, rectangles and transforms that layout and hit testing share. Rectangles are
 * axis-aligned, and with no rotation a transformed one is still a rectangle, so two opposite
 * corners are enough to map it.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace platform {

struct Point {
  double x = 0, y = 0;
};

struct Rect {
  double x = 0, y = 0, width = 0, height = 0;

  bool empty() const { return width <= 0 || height <= 0; }
  bool contains(double px, double py) const {
    // The right and bottom edges are outside: x 0 with width 10 holds 0 but not 10, so neighbours
    // never both claim a point.
    return px >= x && py >= y && px < x + width && py < y + height;
  }
  Rect united(const Rect& o) const {
    // An empty rectangle adds nothing, otherwise a default one would stretch the union to the
    // origin.
    if (empty()) return o;
    if (o.empty()) return *this;
    const double l = std::min(x, o.x), t = std::min(y, o.y);
    const double r = std::max(x + width, o.x + o.width), b = std::max(y + height, o.y + o.height);
    return {l, t, r - l, b - t};
  }
  Rect intersected(const Rect& o) const {
    const double l = std::max(x, o.x), t = std::max(y, o.y);
    const double r = std::min(x + width, o.x + o.width), b = std::min(y + height, o.y + o.height);
    if (r <= l || b <= t) return {l, t, 0, 0};
    return {l, t, r - l, b - t};
  }
};

// Scale-and-translate matrix: the tree has no rotation, only position and
// (possibly negative, for mirroring) scale.
struct Transform {
  double a = 1, d = 1, tx = 0, ty = 0;

  Point apply(Point p) const { return {a * p.x + tx, d * p.y + ty}; }
  Point inverse(Point p) const {
    // A zero scale has no inverse; that coordinate becomes 0 instead of a division by zero.
    return {a != 0 ? (p.x - tx) / a : 0, d != 0 ? (p.y - ty) / d : 0};
  }
  // This transform applied after a child's local (x, y, sx, sy).
  Transform then(double x, double y, double sx, double sy) const {
    return {a * sx, d * sy, a * x + tx, d * y + ty};
  }
  Rect apply(const Rect& r) const {
    const Point p1 = apply(Point{r.x, r.y});
    const Point p2 = apply(Point{r.x + r.width, r.y + r.height});
    // Mirroring swaps the corners: a = -1, tx = 50 maps x 0..20 to 50 and 30, giving x 30, width
    // 20.
    return {std::min(p1.x, p2.x), std::min(p1.y, p2.y), std::abs(p2.x - p1.x),
            std::abs(p2.y - p1.y)};
  }
};

}  // namespace platform
