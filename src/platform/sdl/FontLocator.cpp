#include "platform/sdl/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include "platform/library/AssetError.h"

namespace platform {

std::filesystem::path FontLocator::gameFont() {
  static std::filesystem::path found;
  if (!found.empty()) return found;
  std::filesystem::path result;
  if (FcInit()) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(kFamily));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult res = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &res);
    if (match) {
      FcChar8* file = nullptr;
      if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
        result = std::filesystem::path(reinterpret_cast<const char*>(file));
      }
      FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    FcFini();
  }
  std::error_code ec;
  const auto real = result.empty() ? result : std::filesystem::canonical(result, ec);
  // fontconfig substitutes another family when ours is missing: refuse that.
  if (real.empty() || ec || real.filename() != kFileName) {
    throw AssetError(
        std::string("font ") + kFamily, kFileName,
        "not installed (Debian package fonts-ipafont-gothic)" +
            (result.empty() ? std::string() : ", fontconfig offered " + result.string()));
  }
  found = real;
  return found;
}

}  // namespace platform
