#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// A broken asset of our own build (library file, picture, sound, master table,
// font). Start-up catches it, prints the one message and stops.
class AssetError : public std::runtime_error {
 public:
  AssetError(const std::string& file, const std::string& entry, const std::string& what)
      : std::runtime_error(file + ": " + entry + ": " + what), file_(file), entry_(entry) {}
  const std::string& file() const { return file_; }
  const std::string& entry() const { return entry_; }

 private:
  std::string file_;
  std::string entry_;
};

}  // namespace platform
