#include "platform/sdl/FocusRing.h"

#include <cmath>

#include "platform/stage/Stage.h"

namespace platform {

namespace {

// Band widths in stage units, outermost first, and their colours.
struct Band {
  double width;
  Uint8 r, g, b;
};
constexpr Band kBands[] = {{3, 0, 0, 0}, {5, 255, 232, 32}, {3, 0, 0, 0}};
// How far the outer edge stands off the control.
constexpr double kOutset = 9;

}  // namespace

void FocusRing::draw(SDL_Renderer* renderer, Stage& stage, double scale, double offsetX,
                     double offsetY) {
  Focus& focus = stage.focus();
  if (!focus.shown()) return;
  DisplayObject* target = focus.focused();
  if (!target) return;
  const Rect r = focus.shownRect(*target);
  if (r.empty()) return;
  SDL_BlendMode mode;
  SDL_GetRenderDrawBlendMode(renderer, &mode);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  // Whole device pixels, so every band is crisp at any window size.
  const auto px = [scale](double units) { return std::max(1, int(std::lround(units * scale))); };
  int left = int(std::lround((r.x - kOutset) * scale + offsetX));
  int top = int(std::lround((r.y - kOutset) * scale + offsetY));
  int right = int(std::lround((r.x + r.width + kOutset) * scale + offsetX));
  int bottom = int(std::lround((r.y + r.height + kOutset) * scale + offsetY));
  for (const Band& band : kBands) {
    const int w = px(band.width);
    SDL_SetRenderDrawColor(renderer, band.r, band.g, band.b, 255);
    // The corners are notched by a band's width, as pixel-art frames are.
    const SDL_Rect sides[] = {
        {left + w, top, right - left - 2 * w, w},
        {left + w, bottom - w, right - left - 2 * w, w},
        {left, top + w, w, bottom - top - 2 * w},
        {right - w, top + w, w, bottom - top - 2 * w},
    };
    SDL_RenderFillRects(renderer, sides, 4);
    left += w;
    top += w;
    right -= w;
    bottom -= w;
  }
  SDL_SetRenderDrawBlendMode(renderer, mode);
}

}  // namespace platform
