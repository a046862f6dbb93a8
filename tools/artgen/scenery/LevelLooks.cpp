/*
 * Turns the text of the level recipe into ten LevelLook entries and answers the painters'
 * questions about them. parse checks each line as it reads it, then makes a second pass for what
 * is absent, so a LevelLooks it returns has all ten levels with their required entries. colour and
 * word check again on lookup, since a caller may ask for an unknown key or too high an index.
 * Values stay as words, and a colour becomes a pixel value only when asked for.
 */
#include "LevelLooks.h"

#include <algorithm>
#include <initializer_list>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "RecipeText.h"

namespace scenery {

namespace {

// An entry each level must have: count is the least number of values, and colours tells whether
// they must be palette names.
struct Required {
  const char* key;
  size_t count;
  bool colours;
};

constexpr Required kRequired[] = {
    {"sky", 3, true},    {"far", 1, true},      {"near", 1, true},   {"ground", 3, true},
    {"wall", 3, true},   {"floor", 3, true},    {"accent", 1, true}, {"flame", 2, true},
    {"walls", 1, false}, {"weather", 1, false}, {"land", 1, false},
};

struct Styles {
  const char* key;
  std::initializer_list<std::string_view> words;
};

// The painters know these styles and no others.
const Styles kStyles[] = {
    {"walls", {"brick", "rock", "lava", "ice", "crystal"}},
    {"weather", {"sun", "cloud", "dusk", "snow", "moon", "stars", "embers"}},
    {"land", {"flowers", "trees", "sand", "rocks", "reeds", "snow", "ash", "bones"}},
};

}  // namespace

Colour LevelLook::colour(const std::string& key, size_t i) const {
  auto it = entries.find(key);
  if (it == entries.end() || i >= it->second.size())
    throw std::runtime_error("level " + std::to_string(level) + ": no colour " + key + "[" +
                             std::to_string(i) + "]");
  return palette().colour(it->second[i]);
}

// The reference points into entries and lives no longer than this look.
const std::string& LevelLook::word(const std::string& key) const {
  auto it = entries.find(key);
  if (it == entries.end() || it->second.empty())
    throw std::runtime_error("level " + std::to_string(level) + ": no entry " + key);
  return it->second[0];
}

LevelLooks LevelLooks::load(const std::filesystem::path& file) {
  return parse(artgen::readTextFile(file), file.string());
}

LevelLooks LevelLooks::parse(const std::string& text, const std::string& origin) {
  LevelLooks looks;
  // All slots exist from the start, so current stays valid and the levels may come in any order. A
  // slot whose level is still 0 has not been given.
  looks.levels_.resize(kLevels);
  LevelLook* current = nullptr;
  int lineNo = 0;
  // Throws and never returns; the code after each call relies on that. It captures lineNo by
  // reference and so reports the line being read.
  auto fail = [&](const std::string& why) {
    throw std::runtime_error(origin + ":" + std::to_string(lineNo) + ": " + why);
  };

  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    ++lineNo;
    std::istringstream words(line);
    std::string key;
    // Skips blank lines and those whose first word starts with #. A # further along is read as a
    // value.
    if (!(words >> key) || key[0] == '#') continue;
    std::vector<std::string> values;
    for (std::string v; words >> v;) values.push_back(v);
    if (key == "level") {
      // A missing, extra or non-numeric value gives 0, which the range check rejects.
      int n = values.size() == 1 ? std::atoi(values[0].c_str()) : 0;
      if (n < 1 || n > kLevels) fail("level number must be 1 to 10");
      current = &looks.levels_[n - 1];
      if (current->level != 0) fail("level " + std::to_string(n) + " given twice");
      current->level = n;
      continue;
    }
    if (!current) fail("entry '" + key + "' before the first level");
    if (values.empty()) fail("entry '" + key + "' has no value");
    for (const Styles& st : kStyles)
      if (key == st.key && std::find(st.words.begin(), st.words.end(), values[0]) == st.words.end())
        fail("entry '" + key + "': unknown style '" + values[0] + "'");
    for (const Required& r : kRequired)
      if (key == r.key && r.colours)
        for (const std::string& v : values)
          if (!palette().has(v)) fail("entry '" + key + "': unknown colour '" + v + "'");
    // A key repeated within a level replaces the earlier values. Keys found in neither table are
    // stored unchecked.
    current->entries[key] = values;
  }

  // Only at the end is it known what is missing, so these messages name the level and not a line.
  for (const LevelLook& l : looks.levels_) {
    if (l.level == 0) throw std::runtime_error(origin + ": a level is missing");
    for (const Required& r : kRequired) {
      auto it = l.entries.find(r.key);
      if (it == l.entries.end() || it->second.size() < r.count)
        throw std::runtime_error(origin + ": level " + std::to_string(l.level) + " needs entry '" +
                                 r.key + "' with " + std::to_string(r.count) + " value(s)");
    }
  }
  return looks;
}

const LevelLook& LevelLooks::level(int n) const {
  if (n < 1 || n > kLevels) throw std::runtime_error("no level " + std::to_string(n));
  return levels_[n - 1];
}

}  // namespace scenery
