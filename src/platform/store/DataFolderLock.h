#pragma once

#include <filesystem>

namespace platform {

// An exclusive lock on a data folder, held while a game runs so that two
// games never mix their stores. Taken on "<dir>/lock" (the folder is created
// when missing) and released when the object goes or the process ends.
class DataFolderLock {
 public:
  enum class State {
    held,         // ours until destroyed
    busy,         // another process holds it
    unavailable,  // the folder or lock file cannot be made; nobody holds it
  };

  explicit DataFolderLock(const std::filesystem::path& dir);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  State state() const { return state_; }

  // True when this process tried to lock `dir` and the lock was unavailable:
  // nobody can tell whether another game uses the folder, so it is not
  // written to (FileMedium refuses) and the player is told.
  static bool refused(const std::filesystem::path& dir);

 private:
  int fd_ = -1;
  State state_ = State::unavailable;
};

}  // namespace platform
