#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace artgen {

// A pixel template: rows of palette letters, '.' or ' ' clear.
struct Part {
  std::vector<std::string> rows;
  std::string where;  // "file:line" for messages
};

// Rows of named values. A one-letter column swaps the colour of that letter;
// every column can be used as {name} in sprite names and layer lines.
struct Table {
  std::vector<std::string> columns;
  std::vector<std::vector<std::string>> rows;
};

struct RecipeLine {
  std::string text;
  std::string where;
};

// One sprite recipe, instanced once per row of its tables (joined on shared
// columns, crossed otherwise).
struct SpriteDef {
  std::string pattern;
  std::vector<std::string> tables;
  int gridW = 0;
  int gridH = 0;
  int scale = 1;
  std::string outline;  // colour name, empty for none
  std::vector<RecipeLine> layers;
  std::string where;
};

// Every *.art file of a recipe folder, read in name order.
class Recipe {
 public:
  static Recipe load(const std::filesystem::path& dir);
  void parseText(const std::string& text, const std::string& fileName);

  const std::map<char, std::string>& keys() const { return keys_; }
  const Part& part(const std::string& name) const;
  bool hasPart(const std::string& name) const { return parts_.count(name) != 0; }
  const Table& table(const std::string& name) const;
  const std::vector<SpriteDef>& sprites() const { return sprites_; }

 private:
  std::map<char, std::string> keys_;
  std::map<std::string, Part> parts_;
  std::map<std::string, Table> tables_;
  std::vector<SpriteDef> sprites_;
};

}  // namespace artgen
