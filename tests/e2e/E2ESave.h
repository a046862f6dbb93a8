#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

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
