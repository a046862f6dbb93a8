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
    p.byName_[name] = 0xff000000u | static_cast<Rgba>(std::stoul(hex, nullptr, 16));
    p.order_.push_back(name);
  }
  return p;
}

Rgba Palette::colour(const std::string& name) const {
  auto it = byName_.find(name);
  if (it == byName_.end()) throw std::runtime_error("unknown palette colour '" + name + "'");
  return it->second;
}

bool Palette::has(const std::string& name) const {
  return byName_.count(name) != 0;
}

}  // namespace artgen
