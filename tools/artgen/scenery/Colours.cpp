/*
 * Holds one palette for the whole process in a function-local static, created on first use; a
 * later install replaces it for every reader.
 */
#include "Colours.h"

#include <optional>
#include <stdexcept>
#include <utility>

namespace scenery {

namespace {

std::optional<artgen::Palette>& installed() {
  static std::optional<artgen::Palette> palette;
  return palette;
}

}  // namespace

void usePalette(artgen::Palette palette) {
  installed() = std::move(palette);
}

const artgen::Palette& palette() {
  if (!installed()) throw std::runtime_error("scenery: no palette installed");
  return *installed();
}

}  // namespace scenery
