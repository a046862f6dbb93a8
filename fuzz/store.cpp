// The save store loader: any bytes as a store file. A file that is not a
// JSON object is set aside and the store starts empty; whatever loads must
// read with the game's integer rule and write out as text that reads back as
// the same map.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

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
  // What a flush writes must read back as the same map. The text is made as
  // Store::flush makes it, in memory: a real flush waits on fsync, which would
  // slow the fuzzer a hundredfold, and the ordinary tests cover it.
  const std::string written =
      store.data().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (nlohmann::json::parse(written) != store.data()) std::abort();
  return 0;
}
