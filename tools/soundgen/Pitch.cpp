/*
 * Converts note names to MIDI numbers and MIDI numbers to frequencies in equal temperament, with
 * A4 = 69 = 440 Hz as the fixed point.
 */
#include "Pitch.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

std::optional<double> parseNoteName(const std::string& word) {
  static const int kSteps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (word.empty()) return std::nullopt;
  char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
  if (letter < 'A' || letter > 'G') return std::nullopt;
  int semitone = kSteps[letter - 'A'];
  std::size_t i = 1;
  for (; i < word.size() && (word[i] == '#' || word[i] == 'b'); ++i)
    semitone += word[i] == '#' ? 1 : -1;
  if (i >= word.size()) return std::nullopt;
  bool negative = word[i] == '-';
  if (negative) ++i;
  if (i >= word.size()) return std::nullopt;
  int octave = 0;
  for (; i < word.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(word[i]))) return std::nullopt;
    octave = octave * 10 + (word[i] - '0');
  }
  if (negative) octave = -octave;
  // MIDI 0 is C-1, hence the + 1: "A4" gives 12 * 5 + 9 = 69. Accidentals may cross the octave, so
  // "Cb4" is 59.
  return 12.0 * (octave + 1) + semitone;
}

double midiToHz(double midi) {
  return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}
