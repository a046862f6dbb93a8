/*
 * Generates a waveform one sample per call from a phase between 0 and 1, which each call reads
 * before advancing it. Pitch may therefore change between calls without a break in the wave.
 */
#include "Oscillator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Correction around a unit step at phase 0 for a phase advancing dt per sample.
double polyBlep(double t, double dt) {
  // With dt at 0 neither branch is taken, so neither division by dt runs.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

}  // namespace

// A zero seed is replaced because xorshift never leaves zero.
Oscillator::Oscillator(Wave wave, double duty, std::uint32_t seed)
    : wave_(wave), duty_(std::clamp(duty, 0.01, 0.99)), state_(seed == 0 ? 0x9e3779b9u : seed) {
  if (wave_ == Wave::Noise) held_ = randomValue();
}

double Oscillator::randomValue() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  // The top 24 bits are scaled to the range from -1 up to just below 1.
  return (state_ >> 8) * (2.0 / 16777216.0) - 1.0;
}

double Oscillator::next(double hz) {
  double dt = std::clamp(hz / kSampleRate, 0.0, 1.0);
  double t = phase_;
  double out = 0;
  switch (wave_) {
    case Wave::Square: {
      out = t < duty_ ? 1.0 : -1.0;
      out += polyBlep(t, dt);
      double fall = t - duty_;
      // Wraps the distance so the falling edge sits at phase 0, as polyBlep expects.
      if (fall < 0) fall += 1.0;
      out -= polyBlep(fall, dt);
      // A narrow pulse has a DC offset; remove it so envelopes do not thump.
      out -= 2.0 * duty_ - 1.0;
      break;
    }
    case Wave::Triangle:
      out = 4.0 * std::fabs(t - 0.5) - 1.0;
      break;
    case Wave::Saw:
      out = 2.0 * t - 1.0 - polyBlep(t, dt);
      break;
    case Wave::Sine:
      out = std::sin(2.0 * std::numbers::pi * t);
      break;
    case Wave::Noise:
      out = held_;
      break;
  }
  phase_ += dt;
  if (phase_ >= 1.0) {
    phase_ -= std::floor(phase_);
    if (wave_ == Wave::Noise) held_ = randomValue();
  }
  return out;
}
