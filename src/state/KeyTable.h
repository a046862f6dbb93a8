#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/store/KeyRules.h"
#include "platform/store/Store.h"

// Every key of one store with its type and range, written once and used both
// by the check a store passes at load and by every write to it afterwards
// (as the store's rules): the game never holds or writes a value that the
// next start would change or refuse.
class KeyTable : public platform::KeyRules {
 public:
  struct Rule {
    enum Kind {
      clamp,     // a number outside min..max is moved to the nearer end
      reset,     // a number outside min..max becomes the first-run value
      choice,    // a number not in `only` becomes the first-run value
      identity,  // min..max; written clamped, judged whole at load (a hero's looks)
      list,      // a JSON value made sound by `sound`
    };
    Kind kind = clamp;
    std::int64_t min = 0;
    std::int64_t max = 0;
    std::int64_t firstRun = 0;
    std::vector<std::int64_t> only = {};
    // For a list: the value made sound, and why it changed (empty: it did not).
    std::function<nlohmann::json(const nlohmann::json&, std::string& why)> sound = {};
    // For a list: its first-run value and its longest sound value.
    nlohmann::json firstRunList = {};
    nlohmann::json widest = {};

    bool allows(std::int64_t n) const;
    std::string describe() const;
    // `value` made one this rule allows; `why` says what was wrong with it.
    nlohmann::json fixed(const nlohmann::json& value, std::string& why) const;
    nlohmann::json firstRunValue() const;
  };
  struct Entry {
    std::string key;
    Rule rule;
    bool firstRun = false;  // written at the first run, with the rule's first-run value
  };

  static Rule flag(std::int64_t firstRun = 0);
  static Rule range(std::int64_t min, std::int64_t max, std::int64_t firstRun = 0);

  // Keys are checked, and the first run writes its keys, in this order.
  explicit KeyTable(std::vector<Entry> entries);

  const std::vector<Entry>& entries() const { return entries_; }
  const Entry* find(const std::string& key) const;

  bool admit(const std::string& key, nlohmann::json& value, std::string& why) const override;

  // The load check of every number key (identity and list keys are the
  // caller's), and of the keys that are not the table's: they are kept while
  // they read back as written and all of them together fit in what the
  // table's own keys leave of the store's size cap. Then the store follows
  // the table for every write.
  void check(platform::Store& store) const;

  // The longest text the table's keys can take in a store, separators
  // included: what is left of the cap is the room for other keys.
  std::size_t widestText() const;

 private:
  std::vector<Entry> entries_;
  std::unordered_map<std::string, std::size_t> index_;
};
