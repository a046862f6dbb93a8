#pragma once

#include <cstdint>
#include <string>

#include "common/GameRandom.h"

namespace platform {
class BrowserOpener;
class DisplayObject;
}  // namespace platform

// Small operations every screen uses: the game's random integers, opening a
// page in the browser, dimming or lightening an element, full-width digits.
class MyUtil {
 public:
  // A uniform integer from nMin to nMax, both included, drawn from `random`.
  static int xGetRandom(GameRandom& random, int nMin, int nMax);

  // Opens the address in the browser through `browser`; failures are ignored.
  static void webOpen(const platform::BrowserOpener& browser, const std::string& url);

  // lightness from -1 (black) through 0 (own colours) to 1 (white).
  static void meidoChange(platform::DisplayObject& obj, double lightness);

  // Every ASCII digit becomes its full-width form; the rest is unchanged (UTF-8).
  static std::string Han2Zen(const std::string& str);
};
