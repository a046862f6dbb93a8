#pragma once

#include <cstdint>

#include "Effect.h"
#include "RecipeText.h"

// Reads a .sfx recipe: a few settings and one `layer` line per sound layer
// (format in assets/sound/README.md).
class EffectParser {
 public:
  explicit EffectParser(const RecipeText& text) : text_(text) {}
  Effect parse();

 private:
  Layer layer(const RecipeText::Line& line);
  std::vector<double> pitches(int line, const std::string& value, char separator);

  const RecipeText& text_;
};
