// Flushes a store over and over so a test can kill it at any instant.
// Usage: store_crash_child <dir> [writer]
// Each round sets "version" to one more than the store held and "bulk" to a
// few KB derived from that version, flushes, and only then writes the version
// number and a newline to stdout. A flush failure exits with status 2.
// With "writer", as the game does: stores "zemo" then "zemo2" get the same
// round in one batch for a writer thread, flushed once per round as a tick's
// end flushes; a round is reported once the next round's flush has waited
// for it, that is once it is on the disk.
#include <unistd.h>

#include <string>

#include "platform/store/FileMedium.h"
#include "platform/store/Store.h"
#include "platform/store/StoreSet.h"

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

void fill(platform::Store& store, int version) {
  store.set("version", version);
  store.set("bulk", bulkFor(version));
  nlohmann::json rows = nlohmann::json::array();
  for (int i = 0; i < 20; ++i) rows.push_back({{"soubiNo", version % 31}, {"soubiRank", i}});
  store.set("shojiSoubi", rows);
}

int withWriter(const char* dir) {
  const auto medium = std::make_shared<platform::FileMedium>(dir);
  platform::Store first("zemo", medium);
  platform::Store second("zemo2", medium);
  platform::StoreSet set;
  set.add(first);
  set.add(second);
  platform::StoreWriter writer;
  set.setWriter(&writer);
  const int start = first.getInt("version") + 1;
  for (int version = start;; ++version) {
    fill(first, version);
    fill(second, version);
    if (set.flushDirty() != 2) return 2;
    if (version > start) report(version - 1);
    if (medium->health().failing()) return 2;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[2]) == "writer") return withWriter(argv[1]);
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
