/*
 * Turns a value into one its key's rule allows, both when a store is loaded and at each later
 * write. Rule::fixed does the work and reports through `why`, which stays empty when nothing had
 * to change. check() removes foreign keys that do not read back unchanged or take too much room,
 * applies the rules to the number keys already stored, then hands the table to the store, whose
 * writes come back through admit().
 */
#include "state/KeyTable.h"

#include <algorithm>

#include "platform/log/Log.h"

namespace {

using nlohmann::json;

std::string shown(const json& v) {
  // Invalid UTF-8 is replaced, because dump's default handler would throw on it in the middle of a
  // log message.
  std::string s = v.dump(-1, ' ', false, json::error_handler_t::replace);
  return s.size() > 40 ? s.substr(0, 40) + "..." : s;
}

}  // namespace

KeyTable::Rule KeyTable::flag(std::int64_t firstRun) {
  return {Rule::choice, 0, 1, firstRun, {0, 1}};
}

KeyTable::Rule KeyTable::range(std::int64_t min, std::int64_t max, std::int64_t firstRun) {
  return {Rule::clamp, min, max, firstRun};
}

bool KeyTable::Rule::allows(std::int64_t n) const {
  if (kind == choice) return std::find(only.begin(), only.end(), n) != only.end();
  return n >= min && n <= max;
}

std::string KeyTable::Rule::describe() const {
  if (kind != choice) return std::to_string(min) + " to " + std::to_string(max);
  std::string s = "one of";
  for (size_t i = 0; i < only.size(); ++i) s += (i ? ", " : " ") + std::to_string(only[i]);
  return s;
}

json KeyTable::Rule::firstRunValue() const {
  return kind == list ? firstRunList : json(firstRun);
}

// For range(0, 10), 12 becomes 10 and `why` reads "is outside 0 to 10"; flag() turns 2 into its
// first-run value. An allowed number is reported too when it was not stored as an integer.
json KeyTable::Rule::fixed(const json& value, std::string& why) const {
  why.clear();
  if (kind == list) return sound(value, why);
  const auto n = platform::gameNumber(value);
  std::int64_t fix = firstRun;
  std::string problem = "is not a number";
  if (n && allows(*n)) {
    fix = *n;
    problem = "is not a whole number";
  } else if (n) {
    fix = kind == clamp || kind == identity ? std::clamp(*n, min, max) : firstRun;
    problem = "is outside " + describe();
  }
  if (!(value.is_number_integer() && n == fix)) why = problem;
  return fix;
}

KeyTable::KeyTable(std::vector<Entry> entries) : entries_(std::move(entries)) {
  for (std::size_t i = 0; i < entries_.size(); ++i) index_.emplace(entries_[i].key, i);
}

const KeyTable::Entry* KeyTable::find(const std::string& key) const {
  const auto it = index_.find(key);
  return it == index_.end() ? nullptr : &entries_[it->second];
}

bool KeyTable::admit(const std::string& key, json& value, std::string& why) const {
  const Entry* entry = find(key);
  if (!entry) return false;
  value = entry->rule.fixed(value, why);
  return true;
}

std::size_t KeyTable::widestText() const {
  std::size_t size = 2;  // the braces
  for (const Entry& e : entries_) {
    const Rule& r = e.rule;
    std::size_t value = 0;
    if (r.kind == Rule::list) {
      value = platform::Store::serialize(json::array({r.widest})).size() - 2;
    } else {
      // Both ends are measured because a sign counts: -100 is longer than 99.
      for (std::int64_t n : {r.min, r.max}) value = std::max(value, std::to_string(n).size());
      for (std::int64_t n : r.only) value = std::max(value, std::to_string(n).size());
    }
    // A key `day` with values from 0 to 100 takes 3 + 3 + 3 + 1 = 10 bytes.
    size += e.key.size() + 3 + value + 1;  // "key":value,
  }
  return size;
}

void KeyTable::check(platform::Store& store) const {
  // Keys that are not the table's: kept as they are when they can be, since
  // they are none of the game's business, but never so that a write of the
  // game's own keys could push the store past what the next open reads.
  json others = json::object();
  // Collected first and erased after the loop, since erasing would upset the iteration over the
  // same data.
  std::vector<std::string> dropped;
  for (const auto& [key, value] : store.data().items()) {
    if (find(key)) continue;
    const json reread = json::parse(platform::Store::serialize(value), nullptr, false);
    if (reread != value) {
      dropped.push_back(key);
    } else {
      others[key] = value;
    }
  }
  // The table's widest text must stay below kMaxBytes: the difference is unsigned and would wrap
  // to a huge room.
  const std::size_t room = platform::Store::kMaxBytes - widestText() - 1;
  if (!others.empty() && platform::Store::serialize(others).size() > room) {
    platform::logWarn("store ", store.name(), ": ", others.size(),
                      " keys that are not the game's take more than the ", room,
                      " bytes its own keys leave of a store; removed");
    for (const auto& [key, value] : others.items()) dropped.push_back(key);
  }
  for (const std::string& key : dropped) {
    // Up to three removals are logged one by one; of 20, only the first is.
    if (dropped.size() <= 3 || &key == &dropped.front()) {
      platform::logWarn("store ", store.name(), ": ", key, " ", shown(store.get(key)),
                        " is not one of its keys; removed");
    }
    store.erase(key);
  }

  for (const Entry& e : entries_) {
    if (e.rule.kind == Rule::identity || e.rule.kind == Rule::list) continue;
    if (!store.has(e.key)) continue;
    const json& v = store.get(e.key);
    std::string why;
    json fix = e.rule.fixed(v, why);
    if (why.empty()) continue;
    platform::logWarn("store ", store.name(), ": ", e.key, " ", shown(v), " ", why, "; now ",
                      fix.dump());
    store.set(e.key, std::move(fix));
  }
  // The store goes on using this table for its writes, so the table must outlive that use.
  store.setRules(this);
}
