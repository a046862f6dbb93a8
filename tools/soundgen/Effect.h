#pragma once

#include <vector>

#include "Oscillator.h"

// A short effect: layers of tones or noise, each with a pitch path and an
// envelope, optionally repeated with a pitch shift, then an echo.

struct Layer {
  Wave wave = Wave::Square;
  double duty = 0.5;
  double atMs = 0;
  double lengthMs = 100;
  // Pitch points in Hz. With `steps` the pitch jumps from one to the next
  // every stepMs; otherwise it glides through them over the layer's length.
  std::vector<double> hz;
  bool steps = false;
  double stepMs = 0;
  bool linearGlide = false;
  double attackMs = 2;
  double decayMs = 0;
  double sustain = 1;
  double releaseMs = 10;
  double volume = 0.5;
  double vibratoHz = 0;
  double vibratoSemitones = 0;
  int repeat = 1;
  double everyMs = 0;
  double shiftSemitones = 0;
  double volumeStep = 1;
  double lowpassHz = 0;
  double highpassHz = 0;
};

struct Effect {
  double startMs = 0;
  double peak = 0.8;
  double echoMs = 0;
  double echoFeedback = 0;
  int echoCount = 0;
  std::vector<Layer> layers;
};
