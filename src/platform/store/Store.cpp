#include "platform/store/Store.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <ctime>
#include <system_error>

#include "platform/log/Log.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

int clampToInt(long double v) {
  if (std::isnan(v)) return 0;
  v = std::trunc(v);
  if (v >= static_cast<long double>(INT_MAX)) return INT_MAX;
  if (v <= static_cast<long double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(v);
}

// Accepts [+-]?(digits[.digits*] | .digits) and nothing else; the fraction is
// dropped, the whole part saturates at the int range.
int decimalStringToInt(const std::string& s) {
  size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    negative = s[i] == '-';
    ++i;
  }
  long long whole = 0;
  size_t wholeDigits = 0;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i, ++wholeDigits) {
    if (whole <= static_cast<long long>(INT_MAX) + 1) whole = whole * 10 + (s[i] - '0');
  }
  size_t fractionDigits = 0;
  if (i < s.size() && s[i] == '.') {
    for (++i; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) ++fractionDigits;
  }
  if (i != s.size() || (wholeDigits == 0 && fractionDigits == 0)) return 0;
  const long long signedWhole = negative ? -whole : whole;
  if (signedWhole > INT_MAX) return INT_MAX;
  if (signedWhole < INT_MIN) return INT_MIN;
  return static_cast<int>(signedWhole);
}

std::string errnoText(int err) {
  return std::error_code(err, std::generic_category()).message();
}

bool writeAll(int fd, const std::string& text) {
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

bool readAll(const fs::path& file, std::string& out) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char buf[8192];
  bool ok = true;
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    if (n == 0) break;
    out.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return ok;
}

int fsyncRetrying(int fd) {
  int rc;
  do {
    rc = ::fsync(fd);
  } while (rc != 0 && errno == EINTR);
  return rc;
}

std::string brokenStamp() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

bool pidAlive(pid_t pid) {
  return ::kill(pid, 0) == 0 || errno == EPERM;
}

}  // namespace

int toGameInt(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::number_integer: {
      const auto v = value.get<std::int64_t>();
      if (v > INT_MAX) return INT_MAX;
      if (v < INT_MIN) return INT_MIN;
      return static_cast<int>(v);
    }
    case nlohmann::json::value_t::number_unsigned: {
      const auto v = value.get<std::uint64_t>();
      return v > static_cast<std::uint64_t>(INT_MAX) ? INT_MAX : static_cast<int>(v);
    }
    case nlohmann::json::value_t::number_float:
      return clampToInt(value.get<double>());
    case nlohmann::json::value_t::boolean:
      return value.get<bool>() ? 1 : 0;
    case nlohmann::json::value_t::string:
      return decimalStringToInt(value.get_ref<const std::string&>());
    default:
      return 0;
  }
}

Store::Store(std::string name, std::filesystem::path dir)
    : name_(std::move(name)), dir_(std::move(dir)), data_(nlohmann::json::object()) {
  try {
    load();
  } catch (const std::exception& e) {
    // Keep the file out of the way of the next flush, which would replace it.
    setAside(std::string("could not be loaded (") + e.what() + ")");
  }
  try {
    removeStaleTemporaries();
  } catch (const std::exception& e) {
    logWarn("store ", name_, ": leftover temporary files not cleaned: ", e.what());
  }
}

std::filesystem::path Store::path() const {
  return dir_ / (name_ + ".json");
}

std::string Store::tempPrefix() const {
  return name_ + ".json.tmp-";
}

void Store::load() {
  const fs::path file = path();
  std::error_code ec;
  const fs::file_status st = fs::status(file, ec);
  if (!fs::exists(st)) return;  // never flushed: an empty store

  std::string text;
  if (!fs::is_regular_file(st) || !readAll(file, text)) {
    setAside("cannot be read");
    return;
  }
  if (text.empty()) {
    setAside("is empty");
    return;
  }
  nlohmann::json parsed = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (parsed.is_discarded()) {
    setAside("is not valid JSON");
    return;
  }
  if (!parsed.is_object()) {
    setAside("is not a JSON object");
    return;
  }
  data_ = std::move(parsed);
}

void Store::setAside(const std::string& why) {
  const fs::path file = path();
  const std::string base = file.filename().string() + ".broken-" + brokenStamp();
  fs::path aside = dir_ / base;
  std::error_code ec;
  for (int n = 1; fs::exists(fs::symlink_status(aside, ec)); ++n) {
    aside = dir_ / (base + "-" + std::to_string(n));
  }
  if (::rename(file.c_str(), aside.c_str()) != 0) {
    logError("store ", name_, ": ", file.string(), " ", why,
             " and could not be set aside: ", errnoText(errno));
  } else {
    logWarn("store ", name_, ": ", file.string(), " ", why, "; kept as ", aside.string(),
            ", starting empty");
  }
  data_ = nlohmann::json::object();
}

// A process killed between writing and renaming leaves its temporary file
// behind; those of processes still running may be mid-flush and are left.
void Store::removeStaleTemporaries() {
  std::error_code ec;
  fs::directory_iterator it(dir_, ec);
  if (ec) return;
  const std::string prefix = tempPrefix();
  for (const auto& entry : it) {
    const std::string fname = entry.path().filename().string();
    if (fname.rfind(prefix, 0) != 0) continue;
    const std::string pidText = fname.substr(prefix.size());
    if (pidText.empty() || pidText.find_first_not_of("0123456789") != std::string::npos) continue;
    pid_t pid = 0;
    const auto [end, err] = std::from_chars(pidText.data(), pidText.data() + pidText.size(), pid);
    if (err != std::errc() || end != pidText.data() + pidText.size() || pid <= 0) continue;
    if (pid == ::getpid() || pidAlive(pid)) continue;
    std::error_code rmEc;
    fs::remove(entry.path(), rmEc);
  }
}

bool Store::has(const std::string& key) const {
  return data_.contains(key);
}

const nlohmann::json& Store::get(const std::string& key) const {
  static const nlohmann::json absent;
  const auto it = data_.find(key);
  return it == data_.end() ? absent : *it;
}

void Store::set(const std::string& key, nlohmann::json value) {
  data_[key] = std::move(value);
}

bool Store::flush() {
  try {
    const std::string text =
        data_.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

    std::error_code ec;
    fs::create_directories(dir_, ec);
    if (ec) {
      logError("store ", name_, ": cannot create ", dir_.string(), ": ", ec.message());
      return false;
    }

    const fs::path tmp = dir_ / (tempPrefix() + std::to_string(::getpid()));
    const fs::path file = path();
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
      logError("store ", name_, ": cannot create ", tmp.string(), ": ", errnoText(errno));
      return false;
    }
    const bool written = writeAll(fd, text) && fsyncRetrying(fd) == 0;
    const int writeErr = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
      logError("store ", name_, ": cannot write ", tmp.string(), ": ",
               errnoText(written ? errno : writeErr));
      ::unlink(tmp.c_str());
      return false;
    }
    if (::rename(tmp.c_str(), file.c_str()) != 0) {
      logError("store ", name_, ": cannot replace ", file.string(), ": ", errnoText(errno));
      ::unlink(tmp.c_str());
      return false;
    }
    // The rename is only durable once the folder itself reaches the disk.
    const int dirFd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) {
      logError("store ", name_, ": cannot open ", dir_.string(), ": ", errnoText(errno));
      return false;
    }
    const bool dirSynced = fsyncRetrying(dirFd) == 0 || errno == EINVAL;
    const int syncErr = errno;
    ::close(dirFd);
    if (!dirSynced) {
      logError("store ", name_, ": cannot sync ", dir_.string(), ": ", errnoText(syncErr));
      return false;
    }
    return true;
  } catch (const std::exception& e) {
    logError("store ", name_, ": flush failed: ", e.what());
    return false;
  }
}

void Store::clear() {
  data_ = nlohmann::json::object();
  std::error_code ec;
  fs::remove(path(), ec);
  if (ec) logWarn("store ", name_, ": cannot remove ", path().string(), ": ", ec.message());
}

}  // namespace platform
