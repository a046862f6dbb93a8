#pragma once

#include <filesystem>
#include <mutex>
#include <optional>

namespace platform {

// Whether the stores of one medium are reaching it, for telling the player.
// Every flush reports here; the game asks between ticks whether there is
// something to tell. Saving that stops is told once; it is told again only
// after a write has worked in between. Safe from any thread: a writer thread
// reports, the game's thread asks.
class SaveHealth {
 public:
  enum class Trouble {
    cannotWrite,  // a write failed: a read-only or full disk, a folder that is a file
    notLocked,    // the folder could not be locked: nothing is written to it
  };
  struct Notice {
    Trouble trouble;
    std::filesystem::path where;  // the data folder
  };

  // After each write of a store kept in `where`.
  void wrote(bool ok, const std::filesystem::path& where);
  // Nothing will be written to `where` for the whole run.
  void refuseAll(const std::filesystem::path& where);
  // The notice to show, once per spell of failures.
  std::optional<Notice> takeNotice();
  // True from a failed write until one works.
  bool failing() const;

 private:
  mutable std::mutex mutex_;
  bool failing_ = false;
  std::optional<Notice> pending_;
};

}  // namespace platform
