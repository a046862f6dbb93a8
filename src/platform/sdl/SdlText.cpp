/*
 * Turns font roles and text fields into measurements and pixels. Measuring and drawing both go
 * through one cache of opened fonts, keyed by role, pixel size and weight. Layout works in stage
 * units, and `render` multiplies by the scale just before it opens a font or places a run.
 */
#include "platform/sdl/SdlText.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/library/AssetError.h"

namespace platform {

SdlText::SdlText(std::map<std::string, std::filesystem::path> roleFiles)
    : files_(std::move(roleFiles)) {
  if (!TTF_WasInit() && TTF_Init() != 0) throw AssetError("SDL_ttf", "font", TTF_GetError());
  if (!files_.count("main")) throw AssetError("fonts", "main", "no font for the main role");
  // Fails now, at start-up, if a file is unusable.
  for (const auto& [role, file] : files_) font(20, false, role);
}

SdlText::~SdlText() {
  for (auto& [key, f] : fonts_) TTF_CloseFont(f);
}

// Opens a font on first use and keeps it until the destructor closes it, so callers must not close
// the result. Sizes below 1 become 1.
TTF_Font* SdlText::font(int pixelSize, bool bold, const std::string& role) {
  pixelSize = std::max(pixelSize, 1);
  auto file = files_.find(role);
  if (file == files_.end()) file = files_.find("main");
  // The key takes the role actually found, so unknown roles share the entries of "main" instead of
  // opening its file again.
  const auto key = std::make_tuple(file->first, pixelSize, bold);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(file->second.c_str(), pixelSize);
  if (!f)
    throw AssetError(file->second.string(), "font " + file->first,
                     std::string("cannot open: ") + TTF_GetError());
  TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  if (bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
  fonts_[key] = f;
  return f;
}

double SdlText::advance(const std::string& utf8, double size, bool bold, const std::string& role) {
  if (utf8.empty()) return 0;
  int w = 0, h = 0;
  TTF_SizeUTF8(font(static_cast<int>(std::lround(size)), bold, role), utf8.c_str(), &w, &h);
  return w;
}

double SdlText::lineHeight(double size, const std::string& role) {
  return TTF_FontHeight(font(static_cast<int>(std::lround(size)), false, role));
}

SDL_Surface* SdlText::render(const TextField& field, double scale) {
  field.version();
  const auto lines = layoutText(field);
  const int boxW = std::max(1, static_cast<int>(std::ceil(field.width * scale)));
  double totalH = 0;
  // Leading goes between lines and not above the first: three lines of 24 with leading 4 make 80
  // units.
  for (size_t i = 0; i < lines.size(); ++i) totalH += lines[i].height + (i > 0 ? field.leading : 0);
  double widest = 0;
  for (const auto& l : lines) widest = std::max(widest, l.width);
  // Text wider than its box spills over, as it would in the field.
  const int surfW = std::max(boxW, static_cast<int>(std::ceil(widest * scale)) + 2);
  const int surfH = std::max(1, static_cast<int>(std::ceil(totalH * scale)) + 2);
  bool any = false;
  for (const auto& l : lines) any = any || !l.runs.empty();
  // Lines without runs draw nothing, so this leaves before a surface is allocated.
  if (!any) return nullptr;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, surfW, surfH, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  SDL_FillRect(out, nullptr, 0);
  SDL_SetSurfaceBlendMode(out, SDL_BLENDMODE_BLEND);
  double y = 0;
  for (const auto& line : lines) {
    double x = 0;
    const double lineW = line.width;
    if (field.align == TextField::Align::Center) x = (field.width - lineW) / 2;
    if (field.align == TextField::Align::Right) x = field.width - lineW;
    // Centring a 120-unit line in a 100-unit box gives x = -10, which would cut off its start;
    // clamped to 0, it spills to the right only.
    if (surfW > boxW && field.align != TextField::Align::Left) x = std::max(0.0, x);
    for (const auto& run : line.runs) {
      TTF_Font* f = font(static_cast<int>(std::lround(run.size * scale)), run.bold, field.font);
      // The colour is packed as 0xRRGGBB: 0xFF8000 gives 255, 128, 0.
      const SDL_Color c{Uint8((run.color >> 16) & 0xff), Uint8((run.color >> 8) & 0xff),
                        Uint8(run.color & 0xff), 255};
      SDL_Surface* s = TTF_RenderUTF8_Blended(f, run.text.c_str(), c);
      if (s) {
        // Runs of a smaller size sit on the line's baseline.
        const double base = (line.height - lineHeight(run.size, field.font)) * scale;
        // With a line height of 30, a run height of 20 and scale 2, the run lands 20 pixels below
        // the line's top.
        SDL_Rect dst{static_cast<int>(std::lround(x * scale)),
                     static_cast<int>(std::lround(y * scale + base)), s->w, s->h};
        // Runs do not overlap: copy straight alpha so edges keep their colour.
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(s, nullptr, out, &dst);
        SDL_FreeSurface(s);
      }
      // Measured at the unscaled size, because x stays in stage units until the blit. A run that
      // failed to render still takes up its width.
      x += advance(run.text, run.size, run.bold, field.font);
    }
    y += line.height + field.leading;
  }
  return out;
}

}  // namespace platform
