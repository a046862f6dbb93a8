#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/display/Image.h"
#include "platform/library/Library.h"

// Equipment and villager pictures by number, made from their library names
// on first request and shared afterwards.
class BitmapDataMasta {
 public:
  using ImageRef = std::shared_ptr<const platform::Image>;
  static constexpr int kCacheSize = 50;

  explicit BitmapDataMasta(platform::Library& library) : library_(library) {}

  // "Y-<n>-5".
  ImageRef getSoubiBitMapDataIcon(int n);
  // Indexes 1 to 4: "Y-<n>-1" to "Y-<n>-4"; index 5: "Y-<n>-6" (the overlay of
  // a fallen figure; the icon is -5).
  const std::vector<ImageRef>& getSoubiBitMapData(int n);
  // Indexes 1 to 7: "F-<n>-1" to "F-<n>-7".
  const std::vector<ImageRef>& getMurabitoBitMapData(int n);

 private:
  platform::Library& library_;
  std::array<ImageRef, kCacheSize + 1> icons_;
  std::array<std::vector<ImageRef>, kCacheSize + 1> soubi_;
  std::array<std::vector<ImageRef>, kCacheSize + 1> murabito_;
};
