#pragma once

#include <SDL.h>

namespace platform {

class Stage;

// The keyboard focus drawn above the frame: a square-cornered frame of
// black, bright yellow and black bands around the focused control, so it
// reads on light and dark backdrops alike. Nothing is drawn while the ring
// is hidden (the mouse was used last) or nothing has the focus.
class FocusRing {
 public:
  static void draw(SDL_Renderer* renderer, Stage& stage, double scale, double offsetX,
                   double offsetY);
};

}  // namespace platform
