#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

// The game's integer rule: numbers truncate toward zero (clamped to the int
// range), true reads as 1, a string that is wholly a decimal number (optional
// sign, optional fraction, no spaces) reads as that number truncated, anything
// else (absent, false, other text, arrays, records) reads as 0.
int toGameInt(const nlohmann::json& value);

// A named persistent key-value store: one JSON object per store, kept in
// memory, written whole by flush() to "<dir>/<name>.json".
class Store {
 public:
  // Opens the store, reading its file when present. A file that cannot be read
  // or parsed (or is empty, or is not a JSON object) is renamed aside to
  // "<name>.json.broken-<YYYYmmdd-HHMMSS>[-<n>]", logged, and the store starts
  // empty. Temporary files left by a process killed mid-flush are removed.
  Store(std::string name, std::filesystem::path dir);

  const std::string& name() const { return name_; }
  const std::filesystem::path& dir() const { return dir_; }
  std::filesystem::path path() const;

  bool has(const std::string& key) const;
  // The stored value, or null when the key was never written.
  const nlohmann::json& get(const std::string& key) const;
  int getInt(const std::string& key) const { return toGameInt(get(key)); }
  void set(const std::string& key, nlohmann::json value);
  // The whole map, as written by flush().
  const nlohmann::json& data() const { return data_; }

  // Atomic write: temporary file in the same folder, fsync, rename over, fsync
  // the folder; the folder is created when missing. A failure is logged and
  // reported as false; memory is kept. Never throws.
  bool flush();
  // Removes every key and the stored copy.
  void clear();

 private:
  void load();
  void setAside(const std::string& why);
  void removeStaleTemporaries();
  std::string tempPrefix() const;

  std::string name_;
  std::filesystem::path dir_;
  nlohmann::json data_;
};

}  // namespace platform
