#pragma once

#include <string_view>

#include "Palette.h"

namespace scenery {

// A colour as a cairo ARGB32 pixel; scenery pixels are either fully opaque or
// fully clear.
using Colour = artgen::Rgba;
using artgen::kClear;

// The palette the scenery painters draw with: the one palette.txt the sprites
// use, installed by writeScenery before anything is painted.
void usePalette(artgen::Palette palette);
// Throws std::runtime_error when no palette has been installed.
const artgen::Palette& palette();

// Shorthand used by the painters.
inline Colour col(std::string_view name) {
  return palette().colour(name);
}

}  // namespace scenery
