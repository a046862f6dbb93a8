#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/store/StoreMedium.h"

namespace platform {

// Writes stores to their medium on a thread of its own, so that the game's
// tick never waits for the disk. The game hands it batches (a tick's dirty
// stores, in the order they must reach the medium, or one store flushed at
// once); the thread writes them one after another in the order they came,
// each store with its medium's own write (for files: write, fsync, rename,
// folder fsync). A kill therefore leaves on the medium what a kill of a game
// writing them itself would have left at some earlier instant.
//
// A write that fails drops the rest of its batch and every batch chosen
// before the failure was known: nothing after a store that did not reach the
// medium is written before it. The stores of the dropped writes are marked
// unwritten, so that the game's next flush writes them again, in order.
class StoreWriter {
 public:
  // Set by the thread when a store's queued write failed or was dropped;
  // cleared by the store when it queues a new one.
  using Unwritten = std::shared_ptr<std::atomic<bool>>;

  struct Write {
    std::shared_ptr<StoreMedium> medium;
    std::string name;
    std::string text;
    Unwritten unwritten;
  };

  StoreWriter();
  // Writes everything queued, then stops the thread.
  ~StoreWriter();
  StoreWriter(const StoreWriter&) = delete;
  StoreWriter& operator=(const StoreWriter&) = delete;

  // How many writes have failed so far. A caller reads it before it looks at
  // which stores are dirty, and hands it back with the batch.
  std::uint64_t failures() const;
  // Queues a batch chosen when `failuresSeen` writes had failed; returns its
  // number (batches are numbered from 1 in the order they come). A batch
  // that starts with a store replaces a queued, not yet started batch that
  // holds only that store and comes last: the medium then skips a version of
  // that one store, a state a kill could have left anyway.
  std::uint64_t submit(std::vector<Write> batch, std::uint64_t failuresSeen);
  // The number of the last batch queued (0: none yet).
  std::uint64_t submitted() const;
  // Returns once batch `number` and every one before it is written or
  // dropped.
  void waitFor(std::uint64_t number);
  // Returns once every batch queued so far is written or dropped.
  void wait() { waitFor(submitted()); }

 private:
  struct Batch {
    std::vector<Write> writes;
    std::uint64_t failuresSeen;
    std::uint64_t number;
  };

  void run();
  // Marks every write of `writes` from `from` on unwritten.
  static void drop(std::vector<Write>& writes, std::size_t from);

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<Batch> queue_;
  bool stopping_ = false;
  // Changed under the mutex; read without it where only the value is wanted
  // (every tick reads them, mostly to find nothing to wait for).
  std::atomic<std::uint64_t> submitted_{0};
  std::atomic<std::uint64_t> done_{0};
  std::atomic<std::uint64_t> failures_{0};
  std::thread thread_;
};

}  // namespace platform
