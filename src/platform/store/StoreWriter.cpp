#include "platform/store/StoreWriter.h"

#include <algorithm>
#include <exception>

#include "platform/log/Log.h"

namespace platform {

StoreWriter::StoreWriter() : thread_([this] { run(); }) {}

StoreWriter::~StoreWriter() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

std::uint64_t StoreWriter::failures() const {
  return failures_.load();
}

std::uint64_t StoreWriter::submitted() const {
  return submitted_.load();
}

std::uint64_t StoreWriter::submit(std::vector<Write> batch, std::uint64_t failuresSeen) {
  std::uint64_t number = 0;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    // Only a lone write of the same store is replaced: the medium goes from
    // the state before it straight to the new batch's first write, a state
    // it would have passed through anyway. Replacing a write in a longer
    // batch could leave a mix of stores that never stood together.
    if (batch.empty()) return submitted_.load();
    if (!queue_.empty()) {
      const std::vector<Write>& last = queue_.back().writes;
      if (last.size() == 1 && last[0].medium == batch[0].medium && last[0].name == batch[0].name &&
          queue_.back().failuresSeen == failuresSeen) {
        queue_.pop_back();
      }
    }
    number = ++submitted_;
    queue_.push_back(Batch{std::move(batch), failuresSeen, number});
  }
  wake_.notify_one();
  return number;
}

void StoreWriter::waitFor(std::uint64_t number) {
  if (done_.load() >= number) return;
  std::unique_lock<std::mutex> lock(mutex_);
  idle_.wait(lock, [&] { return done_.load() >= number; });
}

void StoreWriter::drop(std::vector<Write>& writes, std::size_t from) {
  for (std::size_t i = from; i < writes.size(); ++i) writes[i].unwritten->store(true);
}

void StoreWriter::run() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (queue_.empty()) break;  // stopping, and everything is written
    Batch batch = std::move(queue_.front());
    queue_.pop_front();
    if (batch.failuresSeen != failures_.load()) {
      // Chosen before a failure its chooser did not know of: it may lack
      // the store that failed, which must reach the medium first.
      drop(batch.writes, 0);
      done_ = batch.number;
      idle_.notify_all();
      continue;
    }
    lock.unlock();
    bool failed = false;
    for (std::size_t i = 0; i < batch.writes.size(); ++i) {
      Write& w = batch.writes[i];
      bool ok = false;
      try {
        ok = w.medium->write(w.name, w.text);
      } catch (const std::exception& e) {
        logError("store ", w.name, ": write failed: ", e.what());
      }
      // The data folder, for the save-failure notice.
      w.medium->health().wrote(
          ok, ok ? std::filesystem::path() : w.medium->where(w.name).parent_path());
      if (!ok) {
        // The marks are set before the count moves: whoever reads the new
        // count sees these stores dirty.
        drop(batch.writes, i);
        failed = true;
        break;
      }
    }
    lock.lock();
    if (failed) ++failures_;
    done_ = batch.number;
    idle_.notify_all();
    // What the writes left for later is done once they are reported written.
    lock.unlock();
    std::vector<StoreMedium*> tidied;
    for (const Write& w : batch.writes) {
      if (std::find(tidied.begin(), tidied.end(), w.medium.get()) != tidied.end()) continue;
      tidied.push_back(w.medium.get());
      try {
        w.medium->tidy();
      } catch (const std::exception& e) {
        logWarn("store ", w.name, ": tidying after a write failed: ", e.what());
      }
    }
    batch.writes.clear();  // the last hold on a medium may go here, unlocked
    lock.lock();
  }
}

}  // namespace platform
