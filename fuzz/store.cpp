// The save store loader: any bytes as a store file, opened as the save store,
// a hero store and the floor store, each with the game's load checks. A file
// that is not a JSON object (or is too long or too deep) is set aside and the
// store starts empty; whatever loads must pass the checks, read with the
// game's integer rule and write out as text that reads back as the same map.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "FuzzDir.h"
#include "app/SaveData.h"
#include "platform/log/Log.h"
#include "platform/store/Store.h"

namespace {

void readsAndRoundTrips(const platform::Store& store) {
  if (!store.data().is_object() && !store.data().is_null()) std::abort();
  for (const auto& [key, value] : store.data().items()) {
    (void)store.getInt(key);
    (void)platform::gameNumber(value);
  }
  // The text is made as Store::flush makes it, in memory: a real flush waits
  // on fsync, which would slow the fuzzer a hundredfold, and the ordinary
  // tests cover it.
  const std::string written =
      store.data().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (nlohmann::json::parse(written) != store.data()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const FuzzDir dir;
  static const bool quiet = [] {
    platform::Log::setConsoleLevel(platform::Log::Level::Error);
    return true;
  }();
  (void)quiet;
  dir.clear();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (const char* name : SaveData::storeNames) dir.write(std::string(name) + ".json", bytes);

  platform::Store so(SaveData::saveStoreName, dir.path());
  platform::Store stage(SaveData::stageStoreName, dir.path());
  std::vector<std::unique_ptr<platform::Store>> heroes;
  std::vector<platform::Store*> heroPointers;
  for (int n = 1; n <= 4; ++n) {
    heroes.push_back(std::make_unique<platform::Store>(SaveData::yushaStoreName(n), dir.path()));
    heroPointers.push_back(heroes.back().get());
  }
  SaveData::checkSaveStore(so);
  SaveData::checkHeroStores(so, heroPointers);
  SaveData::checkStageStore(stage);
  for (int k = 0; k <= SaveData::shojiSoubiMax + 1; ++k) (void)SaveData::shojiSoubiAt(so, k);
  (void)SaveData::shojiSoubiCount(so);
  readsAndRoundTrips(so);
  readsAndRoundTrips(stage);
  for (const platform::Store* hero : heroPointers) {
    (void)SaveData::holdsHero(*hero);
    readsAndRoundTrips(*hero);
  }
  return 0;
}
