#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/store/KeyRules.h"
#include "platform/store/StoreMedium.h"
#include "platform/store/StoreWriter.h"

namespace platform {

// A stored value as a whole number, or nothing when it is not one: numbers
// truncate toward zero (clamped to the 64-bit range, NaN is not a number),
// true and false read as 1 and 0, a string that is wholly a decimal number
// (optional sign, optional fraction, no spaces) reads as that number
// truncated. Absent values, other text, arrays and records give nothing.
std::optional<std::int64_t> gameNumber(const nlohmann::json& value);

// The game's integer rule: gameNumber, or 0 for anything that is not a number.
std::int64_t toGameInt(const nlohmann::json& value);

// A named persistent key-value store: one JSON object, kept in memory and
// written whole to its medium by flush(). Writes mark the store dirty; the
// game flushes dirty stores once at the end of a tick (StoreSet), or at once
// where an operation must reach the medium before anything else happens.
class Store {
 public:
  // A stored copy longer than this is not the game's: real ones are a few KB.
  static constexpr std::size_t kMaxBytes = std::size_t{1} << 20;
  // No store nests deeper than a list of records inside the map (three
  // levels); a copy nesting deeper than this is not the game's.
  static constexpr int kMaxDepth = 8;

  // Opens the store, reading its stored copy when there is one. A copy that
  // cannot be read, is too long or too deep, does not parse, or is not a
  // JSON object is set aside by the medium (kept, never deleted), logged,
  // and the store starts empty.
  Store(std::string name, std::shared_ptr<StoreMedium> medium);
  // A store in "<dir>/<name>.json" (a FileMedium of its own).
  Store(std::string name, std::filesystem::path dir);

  const std::string& name() const { return name_; }
  // Where the stored copy is kept, for messages and tests.
  std::filesystem::path path() const { return medium_->where(name_); }

  bool has(const std::string& key) const;
  // The stored value, or null when the key was never written.
  const nlohmann::json& get(const std::string& key) const;
  std::int64_t getInt(const std::string& key) const { return toGameInt(get(key)); }
  // A write that changes nothing leaves the store as it was, clean or dirty.
  // With rules, the value is first made one the key may hold (logged when it
  // changes), and a key the rules do not know is refused with a log line.
  void set(const std::string& key, nlohmann::json value);
  // Removes one key; the stored copy follows at the next flush.
  void erase(const std::string& key);
  // From now on every write passes through `rules` (not owned; null: none).
  void setRules(const KeyRules* rules) { rules_ = rules; }
  const KeyRules* rules() const { return rules_; }
  // Removes every key; the stored copy follows at the next flush.
  void clear();
  // The whole map, as flush() writes it.
  const nlohmann::json& data() const { return data_; }

  // True when memory holds writes the medium has not seen (with a writer:
  // also when its last queued write failed or was dropped).
  bool dirty() const { return dirty_ || unwritten_->load(); }
  // How many writes and clears have changed memory so far (flushes and writes
  // that change nothing do not count): a writer that remembers it can tell
  // whether anyone else has written since.
  std::uint64_t changes() const { return changes_; }
  // Writes the whole map at once and marks the store clean. A failure is
  // logged and reported as false, and to the medium's health; memory is kept
  // and the store stays dirty, so the next flush tries again. A map whose
  // text would be longer than kMaxBytes is not written: the next open would
  // refuse it. Never throws.
  // With a writer, the map is handed to it instead: true once queued (how the
  // write went reaches the medium's health, and a failed write makes the
  // store dirty again).
  bool flush();

  // From now on flushes go through `writer` (not owned; null: the store
  // writes itself).
  void setWriter(StoreWriter* writer) { writer_ = writer; }
  StoreWriter* writer() const { return writer_; }
  // The write a flush through the writer queues, marking the store clean;
  // none when the map is too long to write (logged, reported to the health,
  // and the store stays dirty).
  std::optional<StoreWriter::Write> takeWrite();

  // The text flush() writes: the map as compact JSON, invalid UTF-8 replaced.
  // Plain keys and whole numbers take a fast path; the result is exactly what
  // the JSON library's own compact dump gives.
  static std::string serialize(const nlohmann::json& data);

 private:
  void load();
  // The map's text from `fragments_`, rebuilding only the entries written
  // since the last flush (flushes are frequent; writes between them few).
  std::string text();
  // The text flush() writes, or none when it is too long (logged).
  std::optional<std::string> flushText();

  std::string name_;
  std::shared_ptr<StoreMedium> medium_;
  nlohmann::json data_;
  const KeyRules* rules_ = nullptr;
  bool dirty_ = false;
  StoreWriter* writer_ = nullptr;
  StoreWriter::Unwritten unwritten_ = std::make_shared<std::atomic<bool>>(false);
  // Set while flushes fail, so that a spell of failures is logged once.
  bool failing_ = false;
  std::uint64_t changes_ = 0;
  // Each entry's `"key":value` text in key order, with the value it was made
  // from and the length of its `"key":` part; valid while no key has come or
  // gone (`fragmentsWhole_`). A write to an existing key lists its value in
  // `staleValues_` (a few at most).
  struct Fragment {
    const nlohmann::json* value;
    std::string entry;
    std::size_t keyLength;
  };
  std::vector<Fragment> fragments_;
  std::vector<const nlohmann::json*> staleValues_;
  bool fragmentsWhole_ = false;
};

}  // namespace platform
