/*
 * Claims a folder with a non-blocking flock on a file inside it and keeps the descriptor open for
 * as long as the claim lasts. A failure other than a competing holder also enters the folder in a
 * process-wide set, guarded by a mutex, which refused() consults. Entries are not removed, so a
 * later successful lock does not clear a refusal.
 */
#include "platform/store/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <set>
#include <string>
#include <system_error>

#include "platform/log/Log.h"

namespace platform {
namespace {

// The folders this process could not lock, by their lexical normal form.
std::mutex gRefusedMutex;
std::set<std::string>& refusedFolders() {
  static std::set<std::string> folders;
  return folders;
}
// From /home/game, both "tmp/../save" and "/home/game/save" give "/home/game/save"; symbolic links
// are not resolved.
std::string folderKey(const std::filesystem::path& dir) {
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(dir, ec);
  return (ec ? dir : absolute).lexically_normal().string();
}
void refuse(const std::filesystem::path& dir) {
  const std::lock_guard<std::mutex> lock(gRefusedMutex);
  refusedFolders().insert(folderKey(dir));
}

}  // namespace

bool DataFolderLock::refused(const std::filesystem::path& dir) {
  const std::lock_guard<std::mutex> lock(gRefusedMutex);
  return refusedFolders().count(folderKey(dir)) > 0;
}

DataFolderLock::DataFolderLock(const std::filesystem::path& dir) {
  std::error_code ec;
  // The error is not checked here because a missing folder makes the open below fail.
  std::filesystem::create_directories(dir, ec);
  const std::filesystem::path file = dir / "lock";
  // Close-on-exec keeps a program started from this process from inheriting the descriptor, and
  // the lock with it.
  fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    logWarn("data folder ", dir.string(),
            " cannot be locked: ", std::error_code(errno, std::generic_category()).message(),
            "; nothing will be saved there");
    refuse(dir);
    return;
  }
  int rc;
  do {
    rc = ::flock(fd_, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc == 0) {
    state_ = State::held;
    return;
  }
  // Must read errno before another call can change it.
  state_ = errno == EWOULDBLOCK ? State::busy : State::unavailable;
  if (state_ == State::unavailable) {
    logWarn("data folder ", dir.string(),
            " cannot be locked: ", std::error_code(errno, std::generic_category()).message(),
            "; nothing will be saved there");
    refuse(dir);
  }
  ::close(fd_);
  fd_ = -1;
}

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace platform
