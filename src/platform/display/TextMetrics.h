#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/display/TextField.h"

namespace platform {

// Measures text for layout. The rendering backend installs the real one
// (the game's font); without it a fixed-advance estimate is used.
class TextMetrics {
 public:
  virtual ~TextMetrics() = default;
  virtual double advance(const std::string& utf8, double size, bool bold,
                         const std::string& role) = 0;
  virtual double lineHeight(double size, const std::string& role) = 0;

  // The font roles a text field may name.
  static const std::vector<std::string>& roles();

  static TextMetrics& current();
  static void install(std::shared_ptr<TextMetrics> metrics);
};

// A laid-out line: its runs (no line breaks inside), width and height.
struct TextLine {
  std::vector<TextRun> runs;
  double width = 0;
  double height = 0;
};

// Breaks the field's runs into lines at "\r" and, with word wrap, at the box
// width: between characters (Japanese text has no spaces), or at the space
// before a word of Latin letters that would be cut.
std::vector<TextLine> layoutText(const TextField& field);

}  // namespace platform
