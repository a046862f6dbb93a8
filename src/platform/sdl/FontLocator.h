#pragma once

#include <filesystem>
#include <string>

namespace platform {

// Finds the game's font through fontconfig. The game always draws with the
// same font file so that the same input gives the same pixels on every
// machine; a missing font is a broken installation and stops start-up.
class FontLocator {
 public:
  // The family the game draws with, from the fonts-ipafont-gothic package.
  static constexpr const char* kFamily = "IPAPGothic";
  static constexpr const char* kFileName = "ipagp.ttf";

  // Returns the font file; throws AssetError when it is not installed.
  static std::filesystem::path gameFont();
};

}  // namespace platform
