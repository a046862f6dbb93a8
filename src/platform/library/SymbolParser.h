#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/library/SymbolDef.h"

namespace platform {

// Reads one layout file's text into symbol definitions. Every entry is
// checked for its type and range here, so a broken file stops with one
// AssetError naming the file and the entry; nothing is read from disk, and
// references to other symbols, pictures and text files are left for the
// library to check.
class SymbolParser {
 public:
  static std::vector<SymbolDef> parse(std::string_view text, const std::string& file);

  // Layout files nest a few levels deep; anything far deeper is refused
  // before parsing, so that no file can exhaust the stack.
  static constexpr int kMaxNesting = 64;
  // Frame numbers and counts are whole numbers from 1 to this.
  static constexpr int kMaxFrame = 100000;
};

}  // namespace platform
