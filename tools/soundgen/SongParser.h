#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "RecipeText.h"
#include "Song.h"

// Reads a .song recipe: settings, instruments, patterns of bars with one line
// per instrument, and the order in which the patterns play (format in
// assets/sound/README.md). Every line of a pattern must fill whole bars.
class SongParser {
 public:
  SongParser(const RecipeText& text, std::uint32_t defaultSeed);
  Song parse();

 private:
  struct PatternLine {
    int lineNumber = 0;
    std::vector<std::string> words;
  };
  struct Pattern {
    int bars = 0;
    std::map<std::string, PatternLine> lines;
  };

  void setting(const RecipeText::Line& line);
  void instrument(const RecipeText::Line& line, bool drums);
  std::size_t pattern(std::size_t index);
  void order(const RecipeText::Line& line);
  void placePattern(const Pattern& pattern, double startBeat);
  void placeNotes(int instrument, const PatternLine& line, double startBeat, double lengthBeats);
  void placeDrums(int instrument, const PatternLine& line, double startBeat, double lengthBeats);
  double duration(int line, const std::string& word) const;
  int instrumentIndex(int line, const std::string& name) const;
  int instrumentIndexOrMinus(const std::string& name) const;

  const RecipeText& text_;
  Song song_;
  int grid_ = 0;
  double transpose_ = 0;
  std::map<std::string, Pattern> patterns_;
  std::vector<std::pair<int, std::string>> order_;
};
