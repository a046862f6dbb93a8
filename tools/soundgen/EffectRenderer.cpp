/*
 * Renders every pass of every layer into one dry buffer, then copies that buffer into a mix once
 * plainly and once per echo, and finally scales and fades the mix. Layers add to what is already
 * there, so their order affects only the noise seeds. Levels are relative until the final scaling
 * sets the real peak.
 */
#include "EffectRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Envelope.h"
#include "MixBuffer.h"
#include "OnePole.h"

namespace {

// Pitch in Hz at t seconds into a pass. Three points over 100 ms at 75 ms give progress 1.5, so
// halfway between the second and third. Halfway from 440 to 880 is about 622 Hz on the exponential
// path and 660 on the linear one.
double glideHz(const Layer& layer, double t) {
  const std::vector<double>& hz = layer.hz;
  // Must come first: with one point, size() - 2 below would wrap around.
  if (hz.size() == 1) return hz[0];
  if (layer.steps) {
    auto step = static_cast<std::size_t>(t * 1000.0 / std::max(layer.stepMs, 0.1));
    // The last pitch holds once the steps run out.
    return hz[std::min(step, hz.size() - 1)];
  }
  double progress = std::clamp(t * 1000.0 / layer.lengthMs, 0.0, 1.0) * (hz.size() - 1);
  // At the very end progress equals size() - 1; the cap keeps segment + 1 inside the list.
  auto segment = std::min(static_cast<std::size_t>(progress), hz.size() - 2);
  double f = progress - segment;
  double a = hz[segment];
  double b = hz[segment + 1];
  // A ratio needs positive ends, so a glide touching zero falls back to linear.
  if (layer.linearGlide || a <= 0 || b <= 0) return a + (b - a) * f;
  return a * std::pow(b / a, f);
}

}  // namespace

std::vector<float> EffectRenderer::render() const {
  std::vector<float> dry;
  std::uint32_t seed = seed_;
  for (const Layer& layer : effect_.layers) {
    for (int pass = 0; pass < layer.repeat; ++pass) {
      // Steps the seed for each pass, so repeated noise does not sound identical.
      seed = seed * 1664525u + 1013904223u;
      renderLayer(dry, layer, pass, seed);
    }
  }
  auto delay = static_cast<std::int64_t>(effect_.echoMs / 1000.0 * kSampleRate);
  MixBuffer mix(0, false);
  auto lead = static_cast<std::int64_t>(effect_.startMs / 1000.0 * kSampleRate);
  double level = 1;
  // Copy 0 is the dry sound; with feedback 0.5 the echoes follow at 0.5, 0.25 and so on.
  for (int e = 0; e <= effect_.echoCount; ++e) {
    for (std::size_t i = 0; i < dry.size(); ++i) {
      mix.add(lead + e * delay + static_cast<std::int64_t>(i), dry[i] * level);
    }
    level *= effect_.echoFeedback;
  }
  // Scaling comes before the fade, so the fade cannot lower the peak the scaling works from.
  mix.normalize(effect_.peak);
  mix.fadeOut(kSampleRate / 200);
  return mix.samples();
}

void EffectRenderer::renderLayer(std::vector<float>& out, const Layer& layer, int pass,
                                 std::uint32_t seed) const {
  Oscillator oscillator(layer.wave, layer.duty, seed);
  OnePole lowpass(OnePole::Kind::LowPass, layer.lowpassHz > 0 ? layer.lowpassHz : 20000);
  OnePole highpass(OnePole::Kind::HighPass, layer.highpassHz > 0 ? layer.highpassHz : 1);
  double lengthSec = layer.lengthMs / 1000.0;
  double releaseMs = std::min(layer.releaseMs, layer.lengthMs);
  Envelope envelope(layer.attackMs, layer.decayMs, layer.sustain, releaseMs);
  // The release lies inside the length: 100 ms with a 10 ms release is held for 90 ms.
  double gate = std::max(0.0, lengthSec - releaseMs / 1000.0);
  double shift = std::pow(2.0, layer.shiftSemitones * pass / 12.0);
  double gain = layer.volume * std::pow(layer.volumeStep, pass);
  auto start = static_cast<std::size_t>((layer.atMs + pass * layer.everyMs) / 1000.0 * kSampleRate);
  auto count = static_cast<std::size_t>(std::ceil(envelope.length(gate) * kSampleRate));
  if (out.size() < start + count) out.resize(start + count, 0.0f);
  for (std::size_t s = 0; s < count; ++s) {
    double t = static_cast<double>(s) / kSampleRate;
    double bend = 1;
    if (layer.vibratoHz > 0) {
      bend = std::pow(2.0, layer.vibratoSemitones / 12.0 *
                               std::sin(2 * std::numbers::pi * layer.vibratoHz * t));
    }
    double value = oscillator.next(glideHz(layer, t) * shift * bend);
    if (layer.lowpassHz > 0) value = lowpass.process(value);
    if (layer.highpassHz > 0) value = highpass.process(value);
    out[start + s] += static_cast<float>(value * envelope.at(t, gate) * gain);
  }
}
