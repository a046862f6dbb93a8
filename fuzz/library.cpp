// The symbol library loader: any bytes as one library file, loaded, checked
// and, when it passes, every symbol built, with the game's pictures and text
// files behind it. A broken file must be refused with AssetError naming the
// file and the entry; any other way out is a fault.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "FuzzDir.h"
#include "platform/library/AssetError.h"
#include "platform/library/Library.h"
#include "platform/log/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const FuzzDir dir;
  static const bool quiet = [] {
    platform::Log::setConsoleLevel(platform::Log::Level::Error);
    return true;
  }();
  (void)quiet;
  dir.write("fuzz.json", std::string_view(reinterpret_cast<const char*>(data), size));
  platform::Library library;
  library.setAssetsRoot(ZEMO_SOURCE_ASSETS);
  library.setArtDir(std::filesystem::path(ZEMO_GEN_ASSETS) / "art");
  try {
    library.loadFile(dir.path() / "fuzz.json");
    library.validate();
    for (const std::string& name : library.symbolNames()) (void)library.create(name);
  } catch (const platform::AssetError&) {
  }
  return 0;
}
