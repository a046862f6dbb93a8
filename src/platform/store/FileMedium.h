#pragma once

#include <filesystem>
#include <string>

#include "platform/store/StoreMedium.h"

namespace platform {

// Stores as "<dir>/<name>.json". A write goes to a temporary file in the same
// folder, is fsynced, renamed over the old file and the folder fsynced, so a
// kill at any instant leaves the old or the new file. The folder is created
// when first written. A folder that this process tried to lock and could not
// is never written: another game may be using it (DataFolderLock::refused).
class FileMedium : public StoreMedium {
 public:
  explicit FileMedium(std::filesystem::path dir);

  const std::filesystem::path& dir() const { return dir_; }

  // Also removes the temporary files that processes killed mid-write left for
  // this store.
  Loaded read(const std::string& name, std::size_t maxBytes) override;
  bool write(const std::string& name, const std::string& text) override;
  // Renames the file to "<name>.json.broken-<YYYYmmdd-HHMMSS>[-<n>]".
  void setAside(const std::string& name, const std::string& why) override;
  std::filesystem::path where(const std::string& name) const override;

 private:
  void removeStaleTemporaries(const std::string& name) const;
  // Writes the file as described above; empty on success, else what failed.
  std::string replace(const std::string& name, const std::string& text);

  std::filesystem::path dir_;
  bool locked_ = true;
  // Set while writes fail, so that a spell of failures is logged once.
  bool failing_ = false;
};

}  // namespace platform
