/*
 * Implements the medium on a map from store name to text, where setting aside moves an entry to a
 * new key.
 */
#include "platform/store/MemoryMedium.h"

#include "platform/log/Log.h"

namespace platform {

StoreMedium::Loaded MemoryMedium::read(const std::string& name, std::size_t maxBytes) {
  Loaded loaded;
  const auto it = images_.find(name);
  if (it == images_.end()) return loaded;
  loaded.present = true;
  if (it->second.size() > maxBytes) {
    loaded.problem = "is larger than " + std::to_string(maxBytes) + " bytes";
  } else {
    loaded.text = it->second;
  }
  return loaded;
}

bool MemoryMedium::write(const std::string& name, const std::string& text) {
  images_[name] = text;
  // Runs after the assignment, so the callback already sees the new text.
  if (onWrite) onWrite(name);
  return true;
}

void MemoryMedium::setAside(const std::string& name, const std::string& why) {
  const auto it = images_.find(name);
  if (it == images_.end()) return;
  std::string aside;
  // The empty name forces a first pass; with "a.broken-1" taken, store "a" goes to "a.broken-2".
  for (int n = 1; aside.empty() || images_.count(aside); ++n) {
    aside = name + ".broken-" + std::to_string(n);
  }
  // Inserting into a std::map leaves `it` valid, so the text can be moved across.
  images_[aside] = std::move(it->second);
  images_.erase(name);
  logWarn("store ", name, ": image ", why, "; kept as ", aside, ", starting empty");
}

std::filesystem::path MemoryMedium::where(const std::string& name) const {
  return std::filesystem::path("memory") / name;
}

}  // namespace platform
