#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Oscillator.h"

// The game starts every piece of music this far into its file, and starts each
// repeat of a loop there again.
inline constexpr double kMusicStartMs = 30;

// A piece of music as the renderer needs it: instruments and every note and
// drum hit laid out on one time line measured in beats (quarter notes).

struct Instrument {
  std::string name;
  bool drums = false;
  Wave wave = Wave::Square;
  double duty = 0.5;
  double volume = 0.5;
  double attackMs = 4;
  double decayMs = 0;
  double sustain = 1;
  double releaseMs = 40;
  // Part of each note's written length the key is held; the rest re-articulates.
  double gate = 0.9;
  double vibratoHz = 0;
  double vibratoSemitones = 0;
  double vibratoDelayMs = 0;
  // Chords are played as fast arpeggios stepping this often (0: all at once).
  double arpMs = 0;
  double echoBeats = 0;
  double echoLevel = 0;
  int echoCount = 0;
  double lowpassHz = 0;
  double transpose = 0;
};

struct NoteEvent {
  int instrument = 0;
  double beat = 0;
  double beats = 0;
  std::vector<double> midi;
  double velocity = 1;
};

struct DrumEvent {
  int instrument = 0;
  double beat = 0;
  char kind = 'k';
  bool accent = false;
};

struct Song {
  double tempo = 120;
  double barBeats = 4;
  bool loop = true;
  double peak = 0.8;
  std::uint32_t seed = 1;
  double totalBeats = 0;
  std::vector<Instrument> instruments;
  std::vector<NoteEvent> notes;
  std::vector<DrumEvent> drums;
};
