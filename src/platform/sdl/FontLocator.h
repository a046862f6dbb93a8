#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace platform {

// Finds the game's font through fontconfig. The game always draws with the
// same font file so that the same input gives the same pixels on every
// machine; a missing font is a broken installation and stops start-up.
class FontLocator {
 public:
  // The font of each role, all from the fonts-ipafont-gothic package:
  // "main" proportional, "mono" with fixed-width digits for counters.
  // Throws AssetError when one is not installed.
  static std::map<std::string, std::filesystem::path> gameFonts();
  // One family's file, checked against the file name it must have.
  static std::filesystem::path locate(const char* family, const char* fileName);
};

}  // namespace platform
