#pragma once

// A first-order low-pass or high-pass filter, enough to darken a square wave
// or to thin noise into a hiss.
class OnePole {
 public:
  enum class Kind { LowPass, HighPass };
  OnePole(Kind kind, double cutoffHz);
  double process(double in);

 private:
  Kind kind_;
  double a_;
  double low_ = 0;
};
