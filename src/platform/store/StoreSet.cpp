#include "platform/store/StoreSet.h"

namespace platform {

int StoreSet::flushDirty() {
  if (writer_) {
    writer_->waitFor(lastFlush_);
    // Read before the stores are looked at: a failure after this drops the
    // batch, as the stores it marks dirty again are not in it.
    const std::uint64_t failuresSeen = writer_->failures();
    std::vector<StoreWriter::Write> batch;
    for (Store* s : stores_) {
      if (!s->dirty()) continue;
      std::optional<StoreWriter::Write> write = s->takeWrite();
      if (!write) break;
      batch.push_back(std::move(*write));
    }
    const int queued = static_cast<int>(batch.size());
    if (!batch.empty()) writer_->submit(std::move(batch), failuresSeen);
    lastFlush_ = writer_->submitted();
    return queued;
  }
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

void StoreSet::setWriter(StoreWriter* writer) {
  writer_ = writer;
  lastFlush_ = 0;
  for (Store* s : stores_) s->setWriter(writer);
}

void StoreSet::waitForWrites() {
  if (writer_) writer_->wait();
}

}  // namespace platform
