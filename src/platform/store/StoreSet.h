#pragma once

#include <vector>

#include "platform/store/Store.h"

namespace platform {

// The stores of one game, in the order their pending writes reach the medium
// at the end of a tick: a kill between two flushes leaves the earlier stores
// new and the later ones old, so the game states the order that keeps such a
// state playable.
class StoreSet {
 public:
  // Appends a store (not owned): it is flushed after those added before it.
  void add(Store& store) {
    store.setWriter(writer_);
    stores_.push_back(&store);
  }
  // Flushes every dirty store once, in order, stopping at the first that
  // fails; returns how many were written. With a writer, the dirty stores
  // go to it as one batch in that order, once what was queued up to the
  // previous flushDirty has reached the medium: a tick's writes are on the
  // medium by the end of the next tick (a wait only when the disk is slower
  // than the frame rate). Returns how many were queued.
  int flushDirty();
  // From now on the set's stores are written by `writer` (not owned; null:
  // each store writes itself). Applies to the stores added before and after.
  void setWriter(StoreWriter* writer);
  // Returns once what was flushed has reached the medium (at once without a
  // writer).
  void waitForWrites();

  const std::vector<Store*>& stores() const { return stores_; }

 private:
  std::vector<Store*> stores_;
  StoreWriter* writer_ = nullptr;
  // The last batch queued when flushDirty last ran.
  std::uint64_t lastFlush_ = 0;
};

}  // namespace platform
