// The master text parser: the nine master table files as the game reads them
// from disk, taken from one input split at NUL bytes (fields past the last
// part are empty files). Broken tables may be refused with AssetError; any
// other way out is a fault.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzDir.h"
#include "data/GameTables.h"
#include "data/Main2.h"
#include "platform/library/AssetError.h"
#include "platform/log/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const FuzzDir dir;
  static const bool quiet = [] {
    platform::Log::setConsoleLevel(platform::Log::Level::Error);
    return true;
  }();
  (void)quiet;
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  for (const char* field : Main2::kFieldNames) {
    const std::size_t nul = rest.find('\0');
    dir.write(std::string(field) + ".txt", rest.substr(0, nul));
    rest.remove_prefix(nul == std::string_view::npos ? rest.size() : nul + 1);
  }
  GameTables tables;
  try {
    Main2(tables, Main2::readMasterFiles(dir.path())).setMsgMasta();
  } catch (const platform::AssetError&) {
  }
  return 0;
}
