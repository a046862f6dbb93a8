#pragma once

#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "platform/display/Container.h"
#include "platform/library/SymbolSource.h"

namespace platform {

// A child that code binds by a dotted path of instance names ("popups.soubiPop"),
// and the class it must be. Classes declare the children they bind when they
// register with the library, which checks every symbol of the class at load.
struct RequiredChild {
  std::string path;
  // The class's name for messages ("TextField", "Murabito").
  std::string kind;
  bool (*accepts)(const DisplayObject&) = nullptr;

  template <typename T = DisplayObject>
  static RequiredChild of(std::string path) {
    return {std::move(path), kindName(typeid(T)), [](const DisplayObject& o) {
              if constexpr (std::is_same_v<T, DisplayObject>) {
                return true;
              } else {
                return dynamic_cast<const T*>(&o) != nullptr;
              }
            }};
  }
  static std::string kindName(const std::type_info& type);
};

// Throws the AssetError for a required child that is missing or of another
// class, naming the symbol and the file it came from.
[[noreturn]] void throwMissingChild(const SymbolSource& source, const std::string& path,
                                    const std::string& kind);

// The child at `path` under `from` as a T; a layout without it is a broken
// asset, named by `source` (by default the symbol `from` was made from).
template <typename T = DisplayObject>
T* requireChild(const Container& from, const std::string& path, const SymbolSource& source) {
  if (auto* found = dynamic_cast<T*>(from.find(path))) return found;
  throwMissingChild(source, path, RequiredChild::kindName(typeid(T)));
}

template <typename T = DisplayObject>
T* requireChild(const Container& from, const std::string& path) {
  if (auto* found = dynamic_cast<T*>(from.find(path))) return found;
  throwMissingChild(SymbolSource::of(from), path, RequiredChild::kindName(typeid(T)));
}

}  // namespace platform
