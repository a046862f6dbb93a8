// The symbol library loader: any bytes as one layout file. The text is parsed
// into symbol definitions; when that passes, the file is loaded as the game
// loads it, checked (pictures decoded, text files read) and every symbol
// built. A broken file must be refused with AssetError naming the file and
// the entry; any other way out is a fault.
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
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    (void)platform::Library::parseSymbols(text, "fuzz.json");
  } catch (const platform::AssetError&) {
    return 0;
  }
  dir.write("fuzz.json", text);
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
