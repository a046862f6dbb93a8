#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/store/MemoryMedium.h"
#include "platform/store/Store.h"
#include "state/ExpeditionSave.h"
#include "state/SaveData.h"

// The six stores of a game on in-memory images (each exactly what a kill
// would leave on disk), the expedition's persistence over them, and the order
// of their flushes.
class ExpeditionStores {
 public:
  explicit ExpeditionStores(
      std::shared_ptr<platform::MemoryMedium> medium = std::make_shared<platform::MemoryMedium>())
      : medium(std::move(medium)) {
    this->medium->onWrite = [this](const std::string& name) {
      flushes.push_back(name);
      if (onFlush) onFlush(name);
    };
    for (std::size_t i = 0; i < SaveData::storeNames.size(); ++i) {
      stores[i] = std::make_unique<platform::Store>(SaveData::storeNames[i], this->medium);
    }
    save = std::make_unique<ExpeditionSave>(
        so(), std::array<platform::Store*, 5>{nullptr, &yusha(1), &yusha(2), &yusha(3), &yusha(4)},
        stage());
  }
  ~ExpeditionStores() { medium->onWrite = nullptr; }

  platform::Store& so() { return *stores[0]; }
  platform::Store& yusha(int n) { return *stores[n]; }
  platform::Store& stage() { return *stores[5]; }
  // What a game started afresh on the same images would read.
  platform::Store reopened(const char* name) const { return {name, medium}; }

  std::shared_ptr<platform::MemoryMedium> medium;
  std::array<std::unique_ptr<platform::Store>, 6> stores;
  std::unique_ptr<ExpeditionSave> save;
  std::vector<std::string> flushes;
  std::function<void(const std::string&)> onFlush;
};
