#pragma once

#include "Palette.h"
#include "PixelGrid.h"
#include "Recipe.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace artgen {

// Turns sprite recipes into pictures: one instance per table row, layers of
// pixel templates with colour swaps, scaled up nearest-neighbour on output.
// Names beginning with '_' are working pictures that other sprites reuse and
// are never written.
class SpriteComposer {
 public:
  SpriteComposer(const Recipe& recipe, const Palette& palette);

  const std::vector<std::string>& names() const { return order_; }
  bool has(const std::string& name) const { return byName_.count(name) != 0; }
  // The picture on its pixel grid, outline included.
  const PixelGrid& grid(const std::string& name);
  int scale(const std::string& name) const;
  // Writes every public picture as <outDir>/<name>.png; returns how many.
  int writeAll(const std::filesystem::path& outDir);

 private:
  using Vars = std::map<std::string, std::string>;
  struct Instance {
    const SpriteDef* def;
    Vars vars;
  };

  void expand(const SpriteDef& def);
  PixelGrid compose(const Instance& inst);
  void drawLayer(PixelGrid& canvas, const Instance& inst, const RecipeLine& line);
  Rgba resolve(char letter, const std::map<char, std::string>& swaps, const Vars& vars,
               const std::string& where) const;

  const Recipe& recipe_;
  const Palette& palette_;
  std::vector<std::string> order_;
  std::map<std::string, Instance> byName_;
  std::map<std::string, PixelGrid> done_;
  std::vector<std::string> composing_;
};

// Replaces each {name} in text by its value; throws naming an unknown variable.
std::string substitute(const std::string& text, const std::map<std::string, std::string>& vars,
                       const std::string& where);

}  // namespace artgen
