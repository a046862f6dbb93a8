#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Colours.h"

namespace scenery {

// One dungeon level's colours and styles, as read from the level recipe.
struct LevelLook {
  int level = 0;
  std::map<std::string, std::vector<std::string>> entries;

  // Colour number i of a colour entry ("wall" 0 main, 1 dark, 2 light).
  Colour colour(const std::string& key, size_t i = 0) const;
  // The single word of a style entry ("walls" -> "brick").
  const std::string& word(const std::string& key) const;
};

// The ten level looks of the recipe file (see its header for the format).
class LevelLooks {
 public:
  static constexpr int kLevels = 10;

  // Throws std::runtime_error naming the file, line and entry on a bad
  // recipe, including a level without one of the required entries.
  static LevelLooks load(const std::filesystem::path& file);
  static LevelLooks parse(const std::string& text, const std::string& origin);

  const LevelLook& level(int n) const;

 private:
  std::vector<LevelLook> levels_;
};

}  // namespace scenery
