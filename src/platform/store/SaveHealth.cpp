/*
 * Folds write results into one pending notice that the game collects, with a single mutex guarding
 * both the failing flag and the notice.
 */
#include "platform/store/SaveHealth.h"

namespace platform {

void SaveHealth::wrote(bool ok, const std::filesystem::path& where) {
  const std::lock_guard<std::mutex> lock(mutex_);
  if (ok) {
    failing_ = false;
    return;
  }
  // Only the first failure of a spell leaves a notice; a later success keeps one not yet taken.
  if (!failing_) pending_ = Notice{Trouble::cannotWrite, where};
  failing_ = true;
}

void SaveHealth::refuseAll(const std::filesystem::path& where) {
  const std::lock_guard<std::mutex> lock(mutex_);
  failing_ = true;
  pending_ = Notice{Trouble::notLocked, where};
}

std::optional<SaveHealth::Notice> SaveHealth::takeNotice() {
  const std::lock_guard<std::mutex> lock(mutex_);
  std::optional<Notice> notice = std::move(pending_);
  pending_.reset();
  return notice;
}

bool SaveHealth::failing() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return failing_;
}

}  // namespace platform
