/*
 * Keeps a running low-passed value; the high-pass output is the input minus that value.
 */
#include "OnePole.h"

#include <cmath>
#include <numbers>

#include "Oscillator.h"

OnePole::OnePole(Kind kind, double cutoffHz)
    : kind_(kind), a_(1.0 - std::exp(-2.0 * std::numbers::pi * cutoffHz / kSampleRate)) {}

double OnePole::process(double in) {
  low_ += a_ * (in - low_);
  return kind_ == Kind::LowPass ? low_ : in - low_;
}
