#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/SaveData.h"
#include "expedition/model/ExpeditionSave.h"
#include "platform/store/Store.h"

// The six stores of a game in one data folder, and the expedition's
// persistence over them, recording the order of their flushes.
class ExpeditionStores {
 public:
  explicit ExpeditionStores(const std::filesystem::path& dir) {
    for (std::size_t i = 0; i < SaveData::storeNames.size(); ++i) {
      stores[i] = std::make_unique<platform::Store>(SaveData::storeNames[i], dir);
    }
    save = std::make_unique<ExpeditionSave>(
        so(), std::array<platform::Store*, 5>{nullptr, &yusha(1), &yusha(2), &yusha(3), &yusha(4)},
        stage());
    save->onFlush = [this](const platform::Store& s) { flushes.push_back(s.name()); };
  }
  platform::Store& so() { return *stores[0]; }
  platform::Store& yusha(int n) { return *stores[n]; }
  platform::Store& stage() { return *stores[5]; }

  std::array<std::unique_ptr<platform::Store>, 6> stores;
  std::unique_ptr<ExpeditionSave> save;
  std::vector<std::string> flushes;
};
