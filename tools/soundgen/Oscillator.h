#pragma once

#include <cstdint>

constexpr int kSampleRate = 44100;

enum class Wave { Square, Triangle, Saw, Sine, Noise };

// One sound-chip style voice: a pulse of variable duty, a triangle, a saw, a
// sine, or noise held for 1/frequency seconds per random value (low rates give
// the coarse buzz of chip noise, 44100 Hz and above gives white noise). Pulse
// and saw edges are smoothed (polyBLEP) so high notes do not alias harshly.
class Oscillator {
 public:
  Oscillator(Wave wave, double duty, std::uint32_t seed);

  // The next sample, from -1 to 1, at `hz`.
  double next(double hz);

 private:
  double randomValue();

  Wave wave_;
  double duty_;
  double phase_ = 0;
  double held_ = 0;
  std::uint32_t state_;
};
