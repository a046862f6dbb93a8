#pragma once

#include <cstdint>

#include "platform/display/DisplayObject.h"

namespace platform {

// A filled rectangle (optionally with rounded corners) in local coordinates.
class Shape : public DisplayObject {
 public:
  Shape() = default;
  Shape(Rect rect, std::uint32_t rgb, double fillAlpha = 1)
      : rect(rect), color(rgb), fillAlpha(fillAlpha) {}

  Rect rect;
  std::uint32_t color = 0x000000;  // 0xRRGGBB
  double fillAlpha = 1;
  double cornerRadius = 0;

  Rect contentBounds() const override { return rect; }
};

}  // namespace platform
