#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/store/StoreMedium.h"

namespace platform {

// Stores as "<dir>/<name>.json". A write goes to a temporary file in the same
// folder, is fsynced, renamed over the old file and the folder fsynced, so a
// kill at any instant leaves the old or the new file. The folder is created
// when first written. A folder that this process tried to lock and could not
// is never written: another game may be using it (DataFolderLock::refused).
//
// Two costs of a replacement are moved out of the way between writes: the
// next temporary file is made ahead (an empty file under the same name a
// write would make), and the copy a rename replaces is held open until
// tidy(), so that the rename only relinks and the old file's blocks are freed
// after the new one is on the disk. A process killed holding them leaves an
// empty temporary file, removed like any other at the next read.
class FileMedium : public StoreMedium {
 public:
  explicit FileMedium(std::filesystem::path dir);
  ~FileMedium() override;
  FileMedium(const FileMedium&) = delete;
  FileMedium& operator=(const FileMedium&) = delete;

  const std::filesystem::path& dir() const { return dir_; }

  // Also removes the temporary files that processes killed mid-write left for
  // this store.
  Loaded read(const std::string& name, std::size_t maxBytes) override;
  bool write(const std::string& name, const std::string& text) override;
  // Renames the file to "<name>.json.broken-<YYYYmmdd-HHMMSS>[-<n>]".
  void setAside(const std::string& name, const std::string& why) override;
  std::filesystem::path where(const std::string& name) const override;
  // Closes the replaced copies and makes the next temporary file of every
  // store written since the last call.
  void tidy() override;

 private:
  // The descriptors a store's writes keep between them.
  struct Held {
    int spare = -1;    // its next temporary file, made ahead, empty
    int current = -1;  // its file as last written, so a rename does not free it
  };

  void removeStaleTemporaries(const std::string& name) const;
  std::filesystem::path temporary(const std::string& name) const;
  // Writes the file as described above; empty on success, else what failed.
  // `useSpare`: write into the temporary file made ahead, when there is one.
  std::string replace(const std::string& name, const std::string& text, bool useSpare);
  // An open temporary file for `name`: the one made ahead if it is still in
  // place, else a new one (the folder made if it went); -1 with `problem`.
  int openTemporary(const std::string& name, bool useSpare, std::string& problem);

  std::filesystem::path dir_;
  bool locked_ = true;
  // Set while writes fail, so that a spell of failures is logged once.
  bool failing_ = false;
  // Only the thread that writes touches these.
  std::map<std::string, Held> held_;
  std::vector<int> replaced_;        // copies replaced since the last tidy()
  std::vector<std::string> untidy_;  // stores written since the last tidy()
};

}  // namespace platform
