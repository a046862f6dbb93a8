/*
 * Takes the lock without waiting, through flock on an open file, and keeps the descriptor for as
 * long as the lock is held. A failure shows in state().
 */
#include "platform/store/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/log/Log.h"

namespace platform {

DataFolderLock::DataFolderLock(const std::filesystem::path& dir) {
  std::error_code ec;
  // An error here is not checked, as the open below then fails and reports it.
  std::filesystem::create_directories(dir, ec);
  const std::filesystem::path file = dir / "lock";
  // Close-on-exec keeps a launched program from inheriting the descriptor and prolonging the lock.
  fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    logWarn("data folder ", dir.string(),
            " cannot be locked: ", std::error_code(errno, std::generic_category()).message());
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
  // errno is read before close(), which may overwrite it.
  state_ = errno == EWOULDBLOCK ? State::busy : State::unavailable;
  if (state_ == State::unavailable) {
    logWarn("data folder ", dir.string(),
            " cannot be locked: ", std::error_code(errno, std::generic_category()).message());
  }
  ::close(fd_);
  fd_ = -1;
}

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace platform
