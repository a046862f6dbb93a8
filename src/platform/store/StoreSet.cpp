#include "platform/store/StoreSet.h"

namespace platform {

int StoreSet::flushDirty() {
  int written = 0;
  for (Store* s : stores_) {
    if (!s->dirty()) continue;
    // The order holds on a failing disk too: nothing after a store that did
    // not reach the medium is written before it (all are tried again next time).
    if (!s->flush()) break;
    ++written;
  }
  return written;
}

}  // namespace platform
