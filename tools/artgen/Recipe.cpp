/*
 * Parses the recipe text of a folder into colour keys, pixel parts, value tables and sprite
 * definitions. load feeds each file to parseText, which adds to the same Recipe, so entries in one
 * file can serve sprites in another. Names used by a sprite are not looked up while parsing; part
 * and table throw when a later lookup finds nothing. Every entry but a key runs on to a line
 * reading "end", and syntax errors carry file and line.
 */
#include "Recipe.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "RecipeText.h"

namespace artgen {

namespace {

// Dropping '\r' lets files with Windows line ends read the same. Leading blanks stay, because they
// are clear pixels in a part.
std::string trimRight(std::string s) {
  while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t')) s.pop_back();
  return s;
}

}  // namespace

Recipe Recipe::load(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.is_regular_file() && entry.path().extension() == ".art") {
      files.push_back(entry.path());
    }
  }
  // Directory order is unspecified, so sorting makes it certain which file's key or table wins
  // when a name is defined again.
  std::sort(files.begin(), files.end());
  Recipe r;
  for (const auto& f : files) r.parseText(readTextFile(f), f.filename().string());
  return r;
}

void Recipe::parseText(const std::string& text, const std::string& fileName) {
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  auto where = [&] { return fileName + ":" + std::to_string(lineNo); };
  // Reads lines up to "end", as they are (parts) or trimmed (tables, sprites).
  auto block = [&](bool keepBlank) {
    // The block shares in, raw and lineNo with the outer loop, so parsing goes on after the "end"
    // line once it returns. Only an "end" with no blanks before it closes a block.
    std::vector<std::pair<std::string, std::string>> lines;
    std::string start = where();
    while (std::getline(in, raw)) {
      ++lineNo;
      std::string line = trimRight(raw);
      if (line == "end") return lines;
      if (!keepBlank) {
        // Tables and sprites skip blank and '#' lines, but in a part both are picture rows.
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        line = line.substr(first);
      }
      lines.emplace_back(line, where());
    }
    fail(start, "block is missing its 'end'");
  };

  while (std::getline(in, raw)) {
    ++lineNo;
    std::vector<std::string> w = words(trimRight(raw));
    if (w.empty() || w[0][0] == '#') continue;
    const std::string& kind = w[0];
    if (kind == "key") {
      if (w.size() != 3 || w[1].size() != 1) fail(where(), "expected 'key <letter> <colour>'");
      keys_[w[1][0]] = w[2];
    } else if (kind == "part") {
      bool mirror = w.size() == 3 && w[2] == "mirror";
      if (w.size() != 2 && !mirror) fail(where(), "expected 'part <name> [mirror]'");
      if (parts_.count(w[1])) fail(where(), "part '" + w[1] + "' defined twice");
      Part p;
      p.where = where();
      for (auto& [line, at] : block(true)) p.rows.push_back(line);
      if (mirror) {
        // A mirrored part is written as its left half; the right half is its reflection.
        size_t half = 0;
        // Padding to the longest row first keeps the halves aligned: rows "ab" and "c" become
        // "abba" and "c..c".
        for (const auto& row : p.rows) half = std::max(half, row.size());
        for (auto& row : p.rows) {
          row.resize(half, '.');
          row.append(std::string(row.rbegin(), row.rend()));
        }
      }
      parts_[w[1]] = std::move(p);
    } else if (kind == "table") {
      if (w.size() < 3) fail(where(), "expected 'table <name> <column>...'");
      Table t;
      t.columns.assign(w.begin() + 2, w.end());
      for (auto& [line, at] : block(false)) {
        std::vector<std::string> cells = words(line);
        // An exact cell count lets the composer index cells by column without checking.
        if (cells.size() != t.columns.size()) {
          fail(at, "row has " + std::to_string(cells.size()) + " cells, table '" + w[1] + "' has " +
                       std::to_string(t.columns.size()) + " columns");
        }
        t.rows.push_back(std::move(cells));
      }
      tables_[w[1]] = std::move(t);
    } else if (kind == "sprite") {
      if (w.size() < 2) fail(where(), "expected 'sprite <name> ...'");
      SpriteDef s;
      s.pattern = w[1];
      s.where = where();
      for (size_t i = 2; i < w.size(); ++i) {
        const std::string& opt = w[i];
        // Steps i past the value it returns, so the loop does not take that value for an option.
        auto next = [&]() -> const std::string& {
          if (i + 1 >= w.size()) fail(s.where, "'" + opt + "' needs a value");
          return w[++i];
        };
        if (opt == "for") {
          s.tables.push_back(next());
          // "for heroes * poses" stores two tables, which the composer combines in this order.
          while (i + 2 < w.size() && w[i + 1] == "*") {
            ++i;
            s.tables.push_back(next());
          }
        } else if (opt == "grid") {
          s.gridW = toInt(next(), s.where);
          s.gridH = toInt(next(), s.where);
        } else if (opt == "scale") {
          s.scale = toInt(next(), s.where);
        } else if (opt == "outline") {
          s.outline = next();
        } else {
          fail(s.where, "unknown sprite option '" + opt + "'");
        }
      }
      // gridW and gridH start at 0, so leaving out grid is caught here, while scale falls back to
      // 1.
      if (s.gridW <= 0 || s.gridH <= 0 || s.scale <= 0)
        fail(s.where, "sprite needs grid and scale");
      for (auto& [line, at] : block(false)) s.layers.push_back({line, at});
      sprites_.push_back(std::move(s));
    } else {
      fail(where(), "unknown recipe entry '" + kind + "'");
    }
  }
}

const Part& Recipe::part(const std::string& name) const {
  auto it = parts_.find(name);
  if (it == parts_.end()) throw std::runtime_error("unknown part '" + name + "'");
  return it->second;
}

const Table& Recipe::table(const std::string& name) const {
  auto it = tables_.find(name);
  if (it == tables_.end()) throw std::runtime_error("unknown table '" + name + "'");
  return it->second;
}

}  // namespace artgen
