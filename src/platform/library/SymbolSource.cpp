/*
 * Climbs the parent chain from an element to the first Clip whose timeline names a symbol; failing
 * that, gives the element's own name and a fixed text.
 */
#include "platform/library/SymbolSource.h"

#include "platform/display/Clip.h"

namespace platform {

SymbolSource SymbolSource::of(const DisplayObject& obj) {
  for (const DisplayObject* at = &obj; at; at = at->parent()) {
    const auto* clip = dynamic_cast<const Clip*>(at);
    if (clip && !clip->timeline().symbol.empty())
      return {clip->timeline().symbol, clip->timeline().file};
  }
  return {obj.name.empty() ? "(unnamed)" : obj.name, "(not from the library)"};
}

}  // namespace platform
