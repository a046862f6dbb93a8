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
  void add(Store& store) { stores_.push_back(&store); }
  // Flushes every dirty store once, in order, stopping at the first that
  // fails; returns how many were written.
  int flushDirty();

  const std::vector<Store*>& stores() const { return stores_; }

 private:
  std::vector<Store*> stores_;
};

}  // namespace platform
