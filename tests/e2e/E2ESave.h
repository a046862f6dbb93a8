#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/store/Store.h"
#include "state/SaveData.h"

// Writes the save store a first run leaves, with `keys` on top, into `dataDir`
// as the game would find it at its next start. False if it could not be written.
inline bool writeE2ESave(const std::filesystem::path& dataDir,
                         const std::vector<std::pair<std::string, std::int64_t>>& keys) {
  platform::Store so("zemo", dataDir);
  for (auto& [k, v] : SaveData::firstRunDefaults()) so.set(k, v);
  for (const auto& [k, v] : keys) so.set(k, v);
  return so.flush();
}

// A castle of day 12 with four level-1 heroes in the first design, three of
// each item and the review asked for, with `nowStage` levels open: the party
// the screen runs set out with.
inline void writeFourNewHeroes(const std::filesystem::path& dataDir, int nowStage) {
  const nlohmann::json so = {{"op", 1},    {"firstFlg", 1}, {"ini", 1},
                             {"day", 12},  {"yushaNum", 4}, {"now_stage", nowStage},
                             {"item1", 3}, {"item2", 3},    {"review", 9}};
  std::ofstream(dataDir / "zemo.json") << so.dump();
  for (int n = 1; n <= 4; ++n) {
    const nlohmann::json hero = {
        {"murabitoNo", 2 + 3 * n}, {"murabitoLv", 1}, {"soubiNo", 1}, {"soubiRank", 0}};
    std::ofstream(dataDir / (SaveData::yushaStoreName(n) + ".json")) << hero.dump();
  }
}
