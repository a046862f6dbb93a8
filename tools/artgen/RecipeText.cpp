/*
 * Splits lines into words, parses whole numbers, reads files and throws errors in the "where:
 * what" form the recipe code uses.
 */
#include "RecipeText.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace artgen {

std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  std::string w;
  while (in >> w) out.push_back(w);
  return out;
}

void fail(const std::string& where, const std::string& what) {
  throw std::runtime_error(where + ": " + what);
}

int toInt(const std::string& s, const std::string& where) {
  try {
    size_t used = 0;
    int v = std::stoi(s, &used);
    // "12x" stops after two characters and falls through to fail, as does empty or out-of-range
    // input, on which stoi throws.
    if (used == s.size()) return v;
  } catch (const std::exception&) {
  }
  fail(where, "expected a number, got '" + s + "'");
}

std::string readTextFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace artgen
