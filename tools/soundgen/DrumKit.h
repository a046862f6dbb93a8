#pragma once

#include <cstdint>
#include <vector>

// The drum sounds of the songs, made from swept tones and filtered noise:
// k kick, s snare, h closed hat, o open hat, c crash, t low tom, u high tom.
class DrumKit {
 public:
  // One hit from its attack to silence; an accent is louder.
  static std::vector<float> hit(char kind, bool accent, std::uint32_t seed);
};
