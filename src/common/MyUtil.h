#pragma once

#include <cstdint>
#include <string>

namespace platform {
class DisplayObject;
}

// Small operations every screen uses: the game's random integers, opening a
// page in the browser, dimming or lightening an element, full-width digits.
class MyUtil {
 public:
  // A uniform integer from nMin to nMax, both included.
  static int xGetRandom(int nMin, int nMax);
  // Fixes the sequence of xGetRandom (the --seed option, tests, replays).
  // Without it the engine is seeded from the clock on first use.
  static void seed(std::uint32_t value);

  // Opens the address in the browser; failures are ignored.
  static void webOpen(const std::string& url);

  // lightness from -1 (black) through 0 (own colours) to 1 (white).
  static void meidoChange(platform::DisplayObject& obj, double lightness);

  // Every ASCII digit becomes its full-width form; the rest is unchanged (UTF-8).
  static std::string Han2Zen(const std::string& str);
};
