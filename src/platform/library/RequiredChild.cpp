/*
 * Makes readable class names for binding errors and throws the error for a child that cannot be
 * bound.
 */
#include "platform/library/RequiredChild.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "platform/library/AssetError.h"

namespace platform {

std::string RequiredChild::kindName(const std::type_info& type) {
  int status = 0;
  // The demangled name is allocated with malloc, so it has to be released with free.
  std::unique_ptr<char, void (*)(void*)> plain(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && plain ? plain.get() : type.name();
  // Shortens "platform::TextField" to "TextField"; only a prefix at the very start is removed.
  for (const std::string prefix : {"(anonymous namespace)::", "platform::"}) {
    if (name.rfind(prefix, 0) == 0) name.erase(0, prefix.size());
  }
  return name;
}

void throwMissingChild(const SymbolSource& source, const std::string& path,
                       const std::string& kind) {
  throw AssetError(source.file, source.symbol + "." + path,
                   "missing child, or not a " + kind + " as the code binds it");
}

}  // namespace platform
