// Flushes a store over and over so a test can kill it at any instant.
// Usage: store_crash_child <dir>
// Each round sets "version" to one more than the store held and "bulk" to a
// few KB derived from that version, flushes, and only then writes the version
// number and a newline to stdout. A flush failure exits with status 2.
#include <unistd.h>

#include <string>

#include "platform/store/Store.h"

namespace {

std::string bulkFor(int version) {
  std::string bulk;
  bulk.reserve(4096);
  while (bulk.size() < 4000) bulk += std::to_string(version) + ":";
  return bulk;
}

void report(int version) {
  const std::string line = std::to_string(version) + "\n";
  // One small write to a pipe is atomic, so the reader never sees half a line.
  if (::write(STDOUT_FILENO, line.data(), line.size()) < 0) ::_exit(3);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 1;
  platform::Store store("zemo", argv[1]);
  for (int version = store.getInt("version") + 1;; ++version) {
    store.set("version", version);
    store.set("bulk", bulkFor(version));
    nlohmann::json rows = nlohmann::json::array();
    for (int i = 0; i < 20; ++i) rows.push_back({{"soubiNo", version % 31}, {"soubiRank", i}});
    store.set("shojiSoubi", rows);
    if (!store.flush()) return 2;
    report(version);
  }
}
