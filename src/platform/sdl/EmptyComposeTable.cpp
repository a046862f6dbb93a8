/*
 * Sets XCOMPOSEFILE for the object's lifetime; set_ records that the constructor did so, and only
 * then is it removed.
 */
#include "platform/sdl/EmptyComposeTable.h"

#include <cstdlib>

namespace platform {

EmptyComposeTable::EmptyComposeTable() {
  const char* named = std::getenv("XCOMPOSEFILE");
  if (named && *named) return;
  set_ = ::setenv("XCOMPOSEFILE", "/dev/null", 1) == 0;
}

EmptyComposeTable::~EmptyComposeTable() {
  if (set_) ::unsetenv("XCOMPOSEFILE");
}

}  // namespace platform
