#pragma once

#include <optional>
#include <string>

// Note names in scientific pitch notation: a letter A-G, any number of '#' or
// 'b', an octave (C4 is middle C, A4 is 440 Hz). Returns the MIDI number.
std::optional<double> parseNoteName(const std::string& word);

double midiToHz(double midi);
