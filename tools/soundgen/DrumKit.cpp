/*
 * Synthesises one drum hit as samples: a recipe picked by letter supplies a sine whose pitch falls
 * and a layer of high-passed noise, each with its own exponential decay. The hit loop sums the two
 * sample by sample and shapes both ends. The seed drives the noise alone, so equal arguments give
 * equal samples.
 */
#include "DrumKit.h"

#include <cmath>
#include <numbers>

#include "OnePole.h"
#include "Oscillator.h"

namespace {

struct Tone {
  double fromHz = 0;
  double toHz = 0;
  // A time constant, not a duration: after sweepSec the pitch still has about 37% of its way to
  // go. The kick, 165 to 48 Hz, is near 91 Hz after 0.035 s.
  double sweepSec = 0.03;
  double decaySec = 0.1;
  double level = 0;
};

struct Hiss {
  double highpassHz = 0;
  double decaySec = 0.1;
  double level = 0;
};

struct Recipe {
  double lengthSec;
  Tone tone;
  Hiss hiss;
};

Recipe recipeFor(char kind) {
  switch (kind) {
    case 'k':
      return {0.32, {165, 48, 0.035, 0.13, 1.0}, {2000, 0.004, 0.25}};
    case 's':
      return {0.26, {190, 160, 0.02, 0.05, 0.45}, {900, 0.085, 0.75}};
    case 'h':
      return {0.07, {}, {7000, 0.018, 0.45}};
    case 'o':
      return {0.36, {}, {6000, 0.11, 0.4}};
    case 'c':
      return {1.4, {}, {3500, 0.45, 0.45}};
    case 't':
      return {0.38, {150, 90, 0.08, 0.15, 0.9}, {1500, 0.01, 0.15}};
    default:  // 'u'
      return {0.32, {240, 150, 0.07, 0.12, 0.85}, {1500, 0.01, 0.15}};
  }
}

}  // namespace

std::vector<float> DrumKit::hit(char kind, bool accent, std::uint32_t seed) {
  Recipe recipe = recipeFor(kind);
  auto count = static_cast<std::size_t>(recipe.lengthSec * kSampleRate);
  std::vector<float> out(count);
  Oscillator noise(Wave::Noise, 0.5, seed);
  OnePole highpass(OnePole::Kind::HighPass,
                   recipe.hiss.highpassHz > 0 ? recipe.hiss.highpassHz : 1);
  double phase = 0;
  double gain = accent ? 1.35 : 1.0;
  for (std::size_t i = 0; i < count; ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    double value = 0;
    if (recipe.tone.level > 0) {
      const Tone& tone = recipe.tone;
      double hz = tone.toHz + (tone.fromHz - tone.toHz) * std::exp(-t / tone.sweepSec);
      // Phase is accumulated because the pitch moves; computing it as hz times t would bend the
      // sweep.
      phase += hz / kSampleRate;
      value += tone.level * std::sin(2 * std::numbers::pi * phase) * std::exp(-t / tone.decaySec);
    }
    // At the sample rate the oscillator's phase wraps on every call, so each sample is a fresh
    // random value.
    double hiss = highpass.process(noise.next(kSampleRate));
    value += recipe.hiss.level * hiss * std::exp(-t / recipe.hiss.decaySec);
    // A millisecond of attack and a fade over the last tenth keep the hit click-free.
    double edge =
        std::min(1.0, t / 0.001) * std::min(1.0, (recipe.lengthSec - t) / (0.1 * recipe.lengthSec));
    out[i] = static_cast<float>(value * gain * edge);
  }
  return out;
}
