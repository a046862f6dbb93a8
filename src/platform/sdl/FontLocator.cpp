/*
 * Asks fontconfig for each font family and accepts the answer only if the real file has the
 * expected name.
 */
#include "platform/sdl/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include "platform/library/AssetError.h"

namespace platform {

std::map<std::string, std::filesystem::path> FontLocator::gameFonts() {
  // Looked up once, on the first call; if a lookup throws, the map stays unset and the next call
  // tries again.
  static const std::map<std::string, std::filesystem::path> fonts = {
      {"main", locate("IPAPGothic", "ipagp.ttf")},
      {"mono", locate("IPAGothic", "ipag.ttf")},
  };
  return fonts;
}

std::filesystem::path FontLocator::locate(const char* family, const char* fileName) {
  std::filesystem::path result;
  if (FcInit()) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult res = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &res);
    if (match) {
      FcChar8* file = nullptr;
      if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
        // The path is copied here because the string belongs to the match, which is destroyed just
        // below.
        result = std::filesystem::path(reinterpret_cast<const char*>(file));
      }
      FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    FcFini();
  }
  std::error_code ec;
  // Links are followed first, so the name compared is that of the real file. An empty result, from
  // a failed start or no match, skips this and throws below.
  const auto real = result.empty() ? result : std::filesystem::canonical(result, ec);
  // fontconfig substitutes another family when ours is missing: refuse that.
  if (real.empty() || ec || real.filename() != fileName) {
    throw AssetError(
        std::string("font ") + family, fileName,
        "not installed (Debian package fonts-ipafont-gothic)" +
            (result.empty() ? std::string() : ", fontconfig offered " + result.string()));
  }
  return real;
}

}  // namespace platform
