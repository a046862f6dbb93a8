#pragma once

// Attack, decay towards a sustain level, release: the loudness of one note.
// Times in milliseconds. The attack and release are never shorter than a
// couple of milliseconds, so no note starts or stops with a click.
class Envelope {
 public:
  Envelope(double attackMs, double decayMs, double sustain, double releaseMs);

  // Level at `t` seconds after the note starts, the key held for `gate` seconds.
  double at(double t, double gate) const;
  // Seconds from the start until the note is silent.
  double length(double gate) const { return gate + release_; }

 private:
  double held(double t) const;

  double attack_;
  double decay_;
  double sustain_;
  double release_;
};
