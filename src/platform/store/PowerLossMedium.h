#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/store/MemoryMedium.h"

namespace platform {

// Which of its two fsyncs a write makes (both, as FileMedium does).
struct FsyncProtocol {
  bool syncFile = true;
  bool syncFolder = true;
};

// Stores in memory as a folder on a disk that can lose its power. Each write
// takes FileMedium's steps: create the temporary file, write it, fsync it,
// rename it over the store's file, fsync the folder. The images (what the
// running game reads, and what a kill leaves) change at the rename, as the
// page cache does; what a power cut leaves is only what was fsynced: the
// folder's entries as of its last fsync, and each file's contents as of its
// own last fsync (a file never fsynced comes back empty).
//
// So an acknowledged write (one that returned true) survives a power cut, a
// write under way leaves the old copy or the new one, and a store set aside
// may come back under its own name until the folder is next fsynced. The
// protocol can leave out either fsync, to show what each of them is for.
class PowerLossMedium : public MemoryMedium {
 public:
  enum class Step { created, written, fileSynced, renamed, folderSynced };
  using Protocol = FsyncProtocol;

  explicit PowerLossMedium(Protocol protocol = {}) : protocol_(protocol) {}

  bool write(const std::string& name, const std::string& text) override;
  void setAside(const std::string& name, const std::string& why) override;

  // What the folder would hold if the power went now, as images: store name
  // to text, a store set aside under "<name>.broken-<n>" as MemoryMedium
  // keeps it; temporary files are left out, as the next start removes them.
  Images afterPowerLoss() const;

  // Called after each step of each write, with the store's name: each call is
  // a point where the power can go.
  std::function<void(const std::string& name, Step step)> onStep;

 private:
  struct File {
    std::string cached;
    std::optional<std::string> synced;  // none: never reached the disk
  };
  using Folder = std::map<std::string, std::uint64_t>;  // file name to file

  void step(const std::string& name, Step s) {
    if (onStep) onStep(name, s);
  }
  void rename(const std::string& from, const std::string& to);
  // Files no folder names any more are gone whatever happens.
  void forgetUnreachable();

  Protocol protocol_;
  std::map<std::uint64_t, File> files_;
  Folder cachedFolder_;  // as the running system sees it
  Folder syncedFolder_;  // as the disk holds it
  std::uint64_t nextFile_ = 1;
};

}  // namespace platform
