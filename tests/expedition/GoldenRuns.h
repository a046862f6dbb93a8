#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

// The kept expeditions of the simulator: for each name, its arguments
// (<name>.args), its timed commands (<name>.commands, if any) and its log
// (<name>.jsonl).
inline const std::filesystem::path kGolden =
    std::filesystem::path(ZEMO_TEST_FIXTURES).parent_path() / "expedition" / "golden";

// Every kept expedition's name, sorted.
inline std::vector<std::string> goldenNames() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(kGolden)) {
    if (entry.path().extension() == ".args") names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}
