/*
 * Keeps one JSON object in memory, loads it from a medium and turns it back into text for each
 * flush. Loading runs once, in the constructor, and a copy it refuses is set aside while the map
 * stays empty. Changes through set, erase and clear mark the store dirty and record which cached
 * entry texts no longer match. A flush joins those cached texts, checks the length, then writes to
 * the medium directly or queues the text with the writer. The conversions at the top turn loosely
 * typed values into integers.
 */
#include "platform/store/Store.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/json/JsonNesting.h"
#include "platform/log/Log.h"
#include "platform/store/FileMedium.h"

namespace platform {
namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

// The library's default handler throws on invalid UTF-8; replacing the bad bytes lets the rest of
// the store still be written.
std::string dumped(const nlohmann::json& v) {
  return v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<std::int64_t> fromDouble(double v) {
  if (std::isnan(v)) return std::nullopt;
  v = std::trunc(v);
  // 2^63 is exactly representable; every double below it converts.
  if (v >= 9223372036854775808.0) return kMax;
  // Strictly below, because -2^63 itself fits. Casting a double outside the range would be
  // undefined behaviour, so both ends are clamped first.
  if (v < -9223372036854775808.0) return kMin;
  return static_cast<std::int64_t>(v);
}

// Accepts [+-]?(digits[.digits*] | .digits) and nothing else; the fraction is
// dropped, the whole part saturates at the 64-bit range.
std::optional<std::int64_t> fromDecimalString(const std::string& s) {
  size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    negative = s[i] == '-';
    ++i;
  }
  // Magnitudes are gathered up to 2^63, just past the largest one we keep.
  constexpr std::uint64_t kCap = std::uint64_t{1} << 63;
  std::uint64_t whole = 0;
  size_t wholeDigits = 0;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i, ++wholeDigits) {
    const auto digit = static_cast<std::uint64_t>(s[i] - '0');
    // Dividing the cap avoids overflowing before the test. With whole at 922337203685477580, a
    // digit 8 gives exactly 2^63, while a digit 9 lowers the limit to 922337203685477579 and
    // saturates. Once at the cap, further digits leave it there.
    whole = whole > (kCap - digit) / 10 ? kCap : whole * 10 + digit;
  }
  size_t fractionDigits = 0;
  if (i < s.size() && s[i] == '.') {
    for (++i; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) ++fractionDigits;
  }
  // Leftover characters or no digits at all mean it is not a number: "1e3", "-" and "." are
  // refused, while "5." gives 5 and ".5" gives 0.
  if (i != s.size() || (wholeDigits == 0 && fractionDigits == 0)) return std::nullopt;
  if (negative) return whole >= kCap ? kMin : -static_cast<std::int64_t>(whole);
  return whole >= kCap ? kMax : static_cast<std::int64_t>(whole);
}

}  // namespace

std::optional<std::int64_t> gameNumber(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::number_integer:
      return value.get<std::int64_t>();
    case nlohmann::json::value_t::number_unsigned: {
      const auto v = value.get<std::uint64_t>();
      return v > static_cast<std::uint64_t>(kMax) ? kMax : static_cast<std::int64_t>(v);
    }
    case nlohmann::json::value_t::number_float:
      return fromDouble(value.get<double>());
    case nlohmann::json::value_t::boolean:
      return value.get<bool>() ? 1 : 0;
    case nlohmann::json::value_t::string:
      return fromDecimalString(value.get_ref<const std::string&>());
    default:
      return std::nullopt;
  }
}

std::int64_t toGameInt(const nlohmann::json& value) {
  return gameNumber(value).value_or(0);
}

// The map starts as an empty object because load() leaves it untouched when there is no copy or
// the copy is refused.
Store::Store(std::string name, std::shared_ptr<StoreMedium> medium)
    : name_(std::move(name)), medium_(std::move(medium)), data_(nlohmann::json::object()) {
  try {
    load();
  } catch (const std::exception& e) {
    // Keep the copy out of the way of the next flush, which would replace it.
    medium_->setAside(name_, std::string("could not be loaded (") + e.what() + ")");
    data_ = nlohmann::json::object();
  }
}

Store::Store(std::string name, std::filesystem::path dir)
    : Store(std::move(name), std::make_shared<FileMedium>(std::move(dir))) {}

void Store::load() {
  StoreMedium::Loaded loaded = medium_->read(name_, kMaxBytes);
  if (!loaded.present) return;  // never flushed: an empty store
  auto refuse = [&](const std::string& why) { medium_->setAside(name_, why); };
  if (!loaded.problem.empty()) return refuse(loaded.problem);
  if (loaded.text.empty()) return refuse("is empty");
  if (jsonNestingDepth(loaded.text, kMaxDepth) > kMaxDepth) {
    return refuse("nests deeper than " + std::to_string(kMaxDepth) + " levels");
  }
  // With exceptions off, a syntax error comes back as a discarded value, tested next.
  nlohmann::json parsed = nlohmann::json::parse(loaded.text, nullptr, /*allow_exceptions=*/false);
  if (parsed.is_discarded()) return refuse("is not valid JSON");
  if (!parsed.is_object()) return refuse("is not a JSON object");
  data_ = std::move(parsed);
  fragmentsWhole_ = false;
}

bool Store::has(const std::string& key) const {
  return data_.contains(key);
}

const nlohmann::json& Store::get(const std::string& key) const {
  // One shared null outlives every call, so a missing key can still be answered by reference.
  static const nlohmann::json absent;
  const auto it = data_.find(key);
  return it == data_.end() ? absent : *it;
}

void Store::set(const std::string& key, nlohmann::json value) {
  if (rules_) {
    // admit() changes the value in place, so the log line needs a copy of what was asked for.
    const nlohmann::json asked = value;
    std::string why;
    if (!rules_->admit(key, value, why)) {
      logError("store ", name_, ": ", key, " is not one of its keys; not written");
      return;
    }
    if (!why.empty()) {
      logWarn("store ", name_, ": ", key, " ", dumped(asked), " ", why, "; written as ",
              dumped(value));
    }
  }
  const auto it = data_.find(key);
  // Compared after the rules have run, so a value corrected to what is already stored changes
  // nothing. Numbers compare across types: 1.0 over a stored 1 is no change.
  if (it != data_.end() && *it == value) return;
  if (it != data_.end()) {
    *it = std::move(value);
    // Tracking matters only while the cached entries are complete, as otherwise text() rebuilds
    // them all. Listing an address once keeps repeated writes to one key from reaching the limit.
    if (fragmentsWhole_ &&
        std::find(staleValues_.begin(), staleValues_.end(), &*it) == staleValues_.end()) {
      staleValues_.push_back(&*it);
      // Past a handful, making every entry again is as quick as finding them.
      if (staleValues_.size() > 16) fragmentsWhole_ = false;
    }
  } else {
    data_[key] = std::move(value);
    fragmentsWhole_ = false;
  }
  dirty_ = true;
  ++changes_;
}

void Store::erase(const std::string& key) {
  const auto it = data_.find(key);
  if (it == data_.end()) return;
  data_.erase(it);
  fragmentsWhole_ = false;
  // The listed addresses may point at the erased value. Those left in fragments_ are not read
  // again before text() rebuilds the list.
  staleValues_.clear();
  dirty_ = true;
  ++changes_;
}

void Store::clear() {
  if (data_.empty()) return;
  data_ = nlohmann::json::object();
  fragmentsWhole_ = false;
  staleValues_.clear();
  dirty_ = true;
  ++changes_;
}

namespace {

// A key that needs no escaping: printable ASCII other than the quote and the
// backslash.
bool plainKey(const std::string& key) {
  // Bytes of 0x80 and up fail whether char is signed or not: they are either negative or above
  // 0x7e.
  return std::all_of(key.begin(), key.end(),
                     [](char c) { return c >= 0x20 && c <= 0x7e && c != '"' && c != '\\'; });
}

// An entry's `"key":` as the library's compact dump writes it.
void appendKey(std::string& out, const std::string& key) {
  if (plainKey(key)) {
    out += '"';
    out += key;
    out += '"';
  } else {
    out += dumped(nlohmann::json(key));
  }
  out += ':';
}

// An entry's value as the library's compact dump writes it.
void appendValue(std::string& out, const nlohmann::json& value) {
  if (value.is_number_integer()) {
    // The longest 64-bit number takes 20 characters, sign included, so to_chars cannot run out of
    // room.
    char number[24];
    const auto end = value.is_number_unsigned()
                         ? std::to_chars(number, number + sizeof number, value.get<std::uint64_t>())
                         : std::to_chars(number, number + sizeof number, value.get<std::int64_t>());
    out.append(number, end.ptr);
  } else {
    out += dumped(value);
  }
}

}  // namespace

std::string Store::serialize(const nlohmann::json& data) {
  // Stores are flat maps of a few hundred keys written at every flush; the
  // library's dump escapes every byte of every key, which is most of a
  // flush's cost.
  if (!data.is_object()) return dumped(data);
  std::string out;
  out.reserve(32 * data.size() + 2);
  out += '{';
  bool first = true;
  for (const auto& [key, value] : data.items()) {
    if (!first) out += ',';
    first = false;
    appendKey(out, key);
    appendValue(out, value);
  }
  out += '}';
  return out;
}

// Works in one of three ways: rebuilds every entry after a key came or went, remakes just the
// stale values, or reuses all entries as they are.
std::string Store::text() {
  if (!fragmentsWhole_) {
    fragments_.clear();
    staleValues_.clear();
    for (const auto& [key, value] : data_.items()) {
      Fragment f{&value, {}, 0};
      appendKey(f.entry, key);
      f.keyLength = f.entry.size();
      appendValue(f.entry, value);
      fragments_.push_back(std::move(f));
    }
    fragmentsWhole_ = true;
  } else if (!staleValues_.empty()) {
    // Values live in the map's nodes, which stay put while no key comes or
    // goes: the written entries are found by their value's address, and only
    // their values are made again.
    for (Fragment& f : fragments_) {
      if (std::find(staleValues_.begin(), staleValues_.end(), f.value) == staleValues_.end()) {
        continue;
      }
      // Cuts back to the key part: for "hp":12 the key length is 5, so "hp": stays and the new
      // number is appended.
      f.entry.resize(f.keyLength);
      appendValue(f.entry, *f.value);
    }
  }
  staleValues_.clear();
  std::size_t size = 3;  // the braces and the newline flush() adds
  for (const Fragment& f : fragments_) size += f.entry.size() + 1;
  std::string out;
  out.reserve(size);
  out += '{';
  for (std::size_t i = 0; i < fragments_.size(); ++i) {
    if (i > 0) out += ',';
    out += fragments_[i].entry;
  }
  out += '}';
  return out;
}

std::optional<std::string> Store::flushText() {
  std::string written = text();
  written += '\n';
  // The newline counts towards the limit, which is the same one load() passes to read().
  if (written.size() <= kMaxBytes) return written;
  // The callers set failing_ after this returns, so the first failure in a spell is logged and the
  // following ones are not.
  if (!failing_) {
    logError("store ", name_, ": not written: ", written.size(), " bytes is more than the ",
             kMaxBytes, " a store may have");
  }
  return std::nullopt;
}

std::optional<StoreWriter::Write> Store::takeWrite() {
  std::optional<std::string> written;
  try {
    written = flushText();
  } catch (const std::exception& e) {
    logError("store ", name_, ": flush failed: ", e.what());
  }
  if (!written) {
    failing_ = true;
    dirty_ = true;
    medium_->health().wrote(false, path().parent_path());
    return std::nullopt;
  }
  failing_ = false;
  dirty_ = false;
  // The queued write shares this flag, so it is cleared before the hand-over; clearing it later
  // could wipe out a failure reported through it.
  unwritten_->store(false);
  return StoreWriter::Write{medium_, name_, std::move(*written), unwritten_};
}

bool Store::flush() {
  if (writer_) {
    const std::uint64_t failuresSeen = writer_->failures();
    std::optional<StoreWriter::Write> write = takeWrite();
    if (!write) return false;
    std::vector<StoreWriter::Write> batch;
    batch.push_back(std::move(*write));
    writer_->submit(std::move(batch), failuresSeen);
    return true;
  }
  // Stays false when the text is too long or something throws, so all failures reach the same
  // bookkeeping below.
  bool ok = false;
  try {
    if (std::optional<std::string> written = flushText()) ok = medium_->write(name_, *written);
  } catch (const std::exception& e) {
    logError("store ", name_, ": flush failed: ", e.what());
  }
  // Must come before failing_ is updated, while it still tells how the previous flush went.
  if (ok && failing_) logInfo("store ", name_, ": written again");
  failing_ = !ok;
  dirty_ = !ok;
  // The folder is needed only for a failure notice; wrote() ignores the path on success.
  medium_->health().wrote(ok, ok ? std::filesystem::path() : path().parent_path());
  return ok;
}

}  // namespace platform
