/*
 * Reads named colours from a text file and answers lookups by name. load fills a map for the
 * lookups and a list that keeps the file's order, and a malformed line stops it with an exception.
 */
#include "Palette.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace artgen {

Palette Palette::load(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  Palette p;
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string name, hex;
    if (!(words >> name >> hex) || hex.size() != 6) {
      throw std::runtime_error(file.string() + ":" + std::to_string(lineNo) +
                               ": expected 'name rrggbb'");
    }
    // Setting the top byte makes the colour opaque, so "000000" becomes 0xff000000 and stays
    // distinct from kClear.
    p.byName_[name] = 0xff000000u | static_cast<Rgba>(std::stoul(hex, nullptr, 16));
    p.order_.push_back(name);
  }
  return p;
}

Rgba Palette::colour(std::string_view name) const {
  auto it = byName_.find(name);
  if (it == byName_.end())
    throw std::runtime_error("unknown palette colour '" + std::string(name) + "'");
  return it->second;
}

bool Palette::has(std::string_view name) const {
  return byName_.find(name) != byName_.end();
}

}  // namespace artgen
