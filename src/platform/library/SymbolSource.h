#pragma once

#include <string>

#include "platform/display/DisplayObject.h"

namespace platform {

// The library symbol an element was made from and the file that defines it,
// for messages about the children code looks for in it.
struct SymbolSource {
  std::string symbol;
  std::string file;

  // The nearest clip at or above `obj` that the library made; "(not from the
  // library)" when there is none.
  static SymbolSource of(const DisplayObject& obj);
};

}  // namespace platform
