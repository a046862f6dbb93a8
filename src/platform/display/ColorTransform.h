#pragma once

namespace platform {

// Per-channel multipliers and offsets (offsets in 0..255 units), applied as
// out = in * multiplier + offset. The game dims with multipliers and glows or
// brightens with offsets.
struct ColorTransform {
  double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
  double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;

  bool isIdentity() const {
    return redMultiplier == 1 && greenMultiplier == 1 && blueMultiplier == 1 &&
           alphaMultiplier == 1 && redOffset == 0 && greenOffset == 0 && blueOffset == 0 &&
           alphaOffset == 0;
  }
  bool operator==(const ColorTransform&) const = default;

  // This transform applied after `inner` (a child's own under its parent's).
  ColorTransform concat(const ColorTransform& inner) const {
    ColorTransform c;
    c.redMultiplier = redMultiplier * inner.redMultiplier;
    c.greenMultiplier = greenMultiplier * inner.greenMultiplier;
    c.blueMultiplier = blueMultiplier * inner.blueMultiplier;
    c.alphaMultiplier = alphaMultiplier * inner.alphaMultiplier;
    c.redOffset = inner.redOffset * redMultiplier + redOffset;
    c.greenOffset = inner.greenOffset * greenMultiplier + greenOffset;
    c.blueOffset = inner.blueOffset * blueMultiplier + blueOffset;
    c.alphaOffset = inner.alphaOffset * alphaMultiplier + alphaOffset;
    return c;
  }
};

}  // namespace platform
