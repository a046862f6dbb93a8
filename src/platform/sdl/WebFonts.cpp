/*
 * Opens fonts on demand for web pages and owns them until destruction. A failure is logged and
 * leaves text without a font instead of throwing.
 */
#include "platform/sdl/WebFonts.h"

#include <algorithm>

#include "platform/log/Log.h"

namespace platform {

WebFonts::WebFonts(std::filesystem::path file) : file_(std::move(file)) {
  // SDL_ttf stays set up for the whole process, as for the game's text.
  if (!TTF_WasInit() && TTF_Init() != 0) logWarn("web view: SDL_ttf: ", TTF_GetError());
}

WebFonts::~WebFonts() {
  for (auto& [key, font] : fonts_) {
    // Failed opens are stored as null, hence the check.
    if (font) TTF_CloseFont(font);
  }
}

TTF_Font* WebFonts::get(int pixelSize, bool bold, bool italic) {
  const int size = std::clamp(pixelSize, kMinSize, kMaxSize);
  const auto key = std::make_tuple(size, bold, italic);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(file_.c_str(), size);
  if (!font) {
    logWarn("web view: cannot open font ", file_.string(), ": ", TTF_GetError());
  } else {
    TTF_SetFontStyle(font, (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0));
  }
  // Null is stored too, so a failed size is neither retried nor logged again.
  fonts_[key] = font;
  return font;
}

}  // namespace platform
