// The store loader: any bytes as a store file, opened as the save store, the
// four hero stores and the floor store, in the order and with the checks the
// game runs at start-up. A file that is not a JSON object (or is too long or
// too deep) is set aside and the store starts empty; whatever loads must read
// with the game's integer rule, pass the checks, and write out as text that
// reads back as the same maps, which the checks then leave alone; and so must
// whatever the game writes to them afterwards.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "FuzzDir.h"
#include "platform/log/Log.h"
#include "platform/store/MemoryMedium.h"
#include "platform/store/Store.h"
#include "state/KeyTable.h"
#include "state/SaveData.h"
#include "state/SaveKeys.h"

namespace {

using Stores = std::vector<std::unique_ptr<platform::Store>>;

// The save store, hero stores 1 to 4 and the floor store, checked as at start-up.
void check(const Stores& s) {
  SaveData::checkSaveStore(*s[0]);
  SaveData::checkHeroStores(*s[0], {s[1].get(), s[2].get(), s[3].get(), s[4].get()});
  SaveData::checkStageStore(*s[5]);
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

  Stores stores;
  for (const char* name : SaveData::storeNames) {
    stores.push_back(std::make_unique<platform::Store>(name, dir.path()));
    const platform::Store& s = *stores.back();
    if (!s.data().is_object() && !s.data().is_null()) std::abort();
    for (const auto& [key, value] : s.data().items()) {
      (void)s.getInt(key);
      (void)platform::toGameInt(value);
    }
  }
  // The input's own entries, written by the game after the checks: whatever
  // goes in, each store's key table makes it a value the next start keeps.
  // The party (yushaNum and the four keys that make a hero) is a rule of
  // play across stores, kept by the castle's commands, so it is left out.
  const nlohmann::json entries = stores[0]->data();
  check(stores);
  const std::vector<const KeyTable*> tables = {&SaveData::saveKeys(), &SaveData::heroKeys(),
                                               &SaveData::heroKeys(), &SaveData::heroKeys(),
                                               &SaveData::heroKeys(), &SaveData::stageKeys()};
  for (std::size_t i = 0; i < stores.size(); ++i) {
    for (const auto& [key, value] : entries.items()) {
      const KeyTable::Entry* e = tables[i]->find(key);
      if (e && (e->rule.kind == KeyTable::Rule::identity || key == SaveKeys::yushaNum)) continue;
      stores[i]->set(key, value);
    }
  }
  for (int k = 0; k <= Limits::shojiSoubiMax + 1; ++k) (void)SaveData::shojiSoubiAt(*stores[0], k);
  (void)SaveData::shojiSoubiCount(*stores[0]);

  // What a flush writes must read back as the same maps, and checked maps
  // pass their checks unchanged. The flush goes to memory images: a real one
  // waits on fsync, which would slow the fuzzer a hundredfold, and the
  // ordinary tests cover the files.
  auto medium = std::make_shared<platform::MemoryMedium>();
  Stores reread;
  for (const auto& s : stores) {
    platform::Store image(s->name(), medium);
    for (const auto& [key, value] : s->data().items()) image.set(key, value);
    if (!image.flush()) std::abort();
    reread.push_back(std::make_unique<platform::Store>(s->name(), medium));
    if (reread.back()->data() != s->data()) std::abort();
  }
  check(reread);
  for (const auto& s : reread) {
    if (s->dirty()) std::abort();
  }
  return 0;
}
