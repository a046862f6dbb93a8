/*
 * Flushes dirty stores in list order, counting each attempt, even a failed one.
 */
#include "platform/store/StoreSet.h"

namespace platform {

int StoreSet::flushDirty() {
  int written = 0;
  for (Store* s : stores_) {
    if (!s->dirty()) continue;
    s->flush();
    ++written;
  }
  return written;
}

}  // namespace platform
