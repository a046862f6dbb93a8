/*
 * Computes loudness over a note's life from times stored in seconds.
 */
#include "Envelope.h"

#include <algorithm>
#include <cmath>

Envelope::Envelope(double attackMs, double decayMs, double sustain, double releaseMs)
    : attack_(std::max(attackMs, 1.5) / 1000.0),
      decay_(std::max(decayMs, 0.0) / 1000.0),
      sustain_(std::clamp(sustain, 0.0, 1.0)),
      release_(std::max(releaseMs, 3.0) / 1000.0) {}

double Envelope::held(double t) const {
  if (t < attack_) return t / attack_;
  // Without a decay, a sustain of zero means full level, not silence.
  if (decay_ <= 0) return sustain_ > 0 ? sustain_ : 1.0;
  return sustain_ + (1.0 - sustain_) * std::exp(-(t - attack_) / decay_);
}

double Envelope::at(double t, double gate) const {
  if (t < 0) return 0;
  if (t < gate) return held(t);
  double fade = 1.0 - (t - gate) / release_;
  if (fade <= 0) return 0;
  // Fading from the level at the gate avoids a jump when the key lifts during attack or decay.
  return held(gate) * fade;
}
