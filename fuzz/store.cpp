// The save store loader: any bytes as a store file. A file that is not a
// JSON object is set aside and the store starts empty; whatever loads must
// read with the game's integer rule, pass the save checks, and write out as
// text that reads back as the same map, which the checks then leave alone.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "FuzzDir.h"
#include "app/SaveData.h"
#include "platform/log/Log.h"
#include "platform/store/MemoryMedium.h"
#include "platform/store/Store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const FuzzDir dir;
  static const bool quiet = [] {
    platform::Log::setConsoleLevel(platform::Log::Level::Error);
    return true;
  }();
  (void)quiet;
  dir.clear();
  dir.write("zemo.json", std::string_view(reinterpret_cast<const char*>(data), size));

  platform::Store store("zemo", dir.path());
  if (!store.data().is_object() && !store.data().is_null()) std::abort();
  for (const auto& [key, value] : store.data().items()) {
    (void)store.getInt(key);
    (void)platform::toGameInt(value);
  }
  SaveData::checkSaveStore(store);
  // What a flush writes must read back as the same map, and a checked map
  // passes its checks unchanged. The flush goes to memory images: a real one
  // waits on fsync, which would slow the fuzzer a hundredfold, and the
  // ordinary tests cover the files.
  auto medium = std::make_shared<platform::MemoryMedium>();
  platform::Store image("zemo", medium);
  for (const auto& [key, value] : store.data().items()) image.set(key, value);
  if (!image.flush()) std::abort();
  platform::Store reread("zemo", medium);
  if (reread.data() != store.data()) std::abort();
  SaveData::checkSaveStore(reread);
  if (reread.dirty()) std::abort();
  return 0;
}
