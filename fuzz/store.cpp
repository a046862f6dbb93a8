// The save store loader: any bytes as a store file. A file that is not a
// JSON object is set aside and the store starts empty; whatever loads must
// read with the game's integer rule, and flush and load again to the same map.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "FuzzDir.h"
#include "platform/log/Log.h"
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
  if (!store.flush()) return 0;
  const platform::Store again("zemo", dir.path());
  if (again.data() != store.data()) std::abort();
  return 0;
}
