/*
 * Builds picture lists from library names and keeps one slot for each number from 1 to 50, so a
 * repeated request for such a number reuses what the first one loaded, while other numbers are
 * looked up anew on every call.
 */
#include "data/BitmapDataMasta.h"

#include <string>

namespace {
bool inCache(int n) {
  return n >= 1 && n <= BitmapDataMasta::kCacheSize;
}
}  // namespace

BitmapDataMasta::ImageRef BitmapDataMasta::getSoubiBitMapDataIcon(int n) {
  if (!inCache(n)) return library_.image("Y-" + std::to_string(n) + "-5");
  if (!icons_[n]) icons_[n] = library_.image("Y-" + std::to_string(n) + "-5");
  return icons_[n];
}

const std::vector<BitmapDataMasta::ImageRef>& BitmapDataMasta::getSoubiBitMapData(int n) {
  // One list serves all numbers outside 1 to 50, and the next such call refills it, so a caller
  // should use the returned reference before asking again.
  static std::vector<ImageRef> outside;
  auto& slot = inCache(n) ? soubi_[n] : outside;
  if (slot.empty() || !inCache(n)) {
    slot.assign(6, nullptr);
    const std::string base = "Y-" + std::to_string(n) + "-";
    for (int m = 1; m <= 4; ++m) slot[m] = library_.image(base + std::to_string(m));
    slot[5] = library_.image(base + "6");
  }
  return slot;
}

const std::vector<BitmapDataMasta::ImageRef>& BitmapDataMasta::getMurabitoBitMapData(int n) {
  static std::vector<ImageRef> outside;
  auto& slot = inCache(n) ? murabito_[n] : outside;
  if (slot.empty() || !inCache(n)) {
    slot.assign(8, nullptr);
    const std::string base = "F-" + std::to_string(n) + "-";
    for (int m = 1; m <= 7; ++m) slot[m] = library_.image(base + std::to_string(m));
  }
  return slot;
}
