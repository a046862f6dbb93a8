#pragma once

#include <array>
#include <cstdint>

namespace platform {

// A rectangle of whole device pixels, [x, x + w) by [y, y + h).
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;

  bool empty() const { return w <= 0 || h <= 0; }
  bool operator==(const PixelRect&) const = default;
  PixelRect united(const PixelRect& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    const int l = x < o.x ? x : o.x, t = y < o.y ? y : o.y;
    const int r = x + w > o.x + o.w ? x + w : o.x + o.w;
    const int b = y + h > o.y + o.h ? y + h : o.y + o.h;
    return {l, t, r - l, b - t};
  }
  PixelRect intersected(const PixelRect& o) const {
    const int l = x > o.x ? x : o.x, t = y > o.y ? y : o.y;
    const int r = x + w < o.x + o.w ? x + w : o.x + o.w;
    const int b = y + h < o.y + o.h ? y + h : o.y + o.h;
    if (r <= l || b <= t) return {};
    return {l, t, r - l, b - t};
  }
  bool intersects(const PixelRect& o) const { return !intersected(o).empty(); }
  bool contains(const PixelRect& o) const {
    return o.x >= x && o.y >= y && o.x + o.w <= x + w && o.y + o.h <= y + h;
  }
  long long area() const { return empty() ? 0 : static_cast<long long>(w) * h; }
};

// What the renderer that redraws only changes drew of an element in the last
// frame it drew it: the next frame compares against it to find what changed.
// The tree keeps it with the element and marks it when the element is moved
// in or between child lists; taking a child away leaves its covered pixels
// with the parent.
struct DrawnState {
  // The drawing pass the element was last drawn in; 0: never.
  std::uint64_t pass = 0;
  // Moved in its parent's order, or to another parent, since that pass.
  bool restacked = false;
  // Device pixels the element (with what it holds) covered in that pass.
  PixelRect bounds;
  // A drawn leaf's placement, colour, opacity, clip and content, as drawn; a
  // container's transform and the clip it was drawn in.
  std::array<double, 20> key{};
  std::uint64_t content = 0;
  // Pixels that children taken away had covered in pass `lostPass`.
  std::uint64_t lostPass = 0;
  PixelRect lost;

  void noteLost(const DrawnState& child) {
    if (child.pass == 0 || child.bounds.empty() || child.pass < lostPass) return;
    if (child.pass > lostPass) {
      lostPass = child.pass;
      lost = child.bounds;
    } else {
      lost = lost.united(child.bounds);
    }
  }
};

}  // namespace platform
