#include "platform/log/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <mutex>

namespace platform {
namespace {

// Every field is guarded by `mutex`: lines come from the game and from the
// runtime's own threads (the promotion server's workers, the network).
struct LogState {
  std::mutex mutex;
  int fd = -1;
  std::filesystem::path path;
  std::uintmax_t size = 0;
  std::uintmax_t rotateBytes = Log::kRotateBytes;
  Log::Level consoleLevel = Log::Level::Warn;
};

// A function-local static is built on first use, so logging also works from the constructor of
// another static.
LogState& state() {
  static LogState s;
  return s;
}

const char* levelName(Log::Level level) {
  switch (level) {
    case Log::Level::Debug:
      return "debug";
    case Log::Level::Info:
      return "info";
    case Log::Level::Warn:
      return "warn";
    case Log::Level::Error:
      return "error";
  }
  return "?";
}

std::string timestamp() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
  return buf;
}

// Appending: each line is one write at the end of the file, so neither a
// rotation nor another process on the same file leaves a hole or a torn line.
int openAppending(const std::filesystem::path& path) {
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
}

void closeFile(LogState& s) {
  if (s.fd >= 0) ::close(s.fd);
  s.fd = -1;
}

void writeLine(int fd, const std::string& line) {
  const char* p = line.data();
  std::size_t left = line.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // a log that cannot be written loses the line
    p += n;
    left -= static_cast<std::size_t>(n);
  }
}

// Moves the full file aside as "<name>.1" and starts an empty one. When the
// rename fails the file is started afresh anyway: the log stays bounded.
void rotate(LogState& s) {
  closeFile(s);
  std::error_code ec;
  std::filesystem::path old = s.path;
  old += ".1";
  std::filesystem::rename(s.path, old, ec);
  if (ec) std::filesystem::resize_file(s.path, 0, ec);
  s.fd = openAppending(s.path);
  s.size = 0;
}

}  // namespace

void Log::openFile(const std::filesystem::path& path, std::uintmax_t rotateBytes) {
  auto& s = state();
  const std::lock_guard<std::mutex> lock(s.mutex);
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  closeFile(s);
  s.path = path;
  s.rotateBytes = rotateBytes;
  s.fd = openAppending(path);
  if (s.fd < 0) {
    s.path.clear();
    std::cerr << "zemo: cannot open log file " << path << "\n";
    return;
  }
  struct stat st {};
  s.size = ::fstat(s.fd, &st) == 0 ? static_cast<std::uintmax_t>(st.st_size) : 0;
  if (s.size >= s.rotateBytes) rotate(s);
}

std::filesystem::path Log::filePath() {
  auto& s = state();
  const std::lock_guard<std::mutex> lock(s.mutex);
  return s.fd >= 0 ? s.path : std::filesystem::path();
}

void Log::setVerbose(bool verbose) {
  setConsoleLevel(verbose ? Level::Debug : Level::Warn);
}

void Log::setConsoleLevel(Level level) {
  auto& s = state();
  const std::lock_guard<std::mutex> lock(s.mutex);
  s.consoleLevel = level;
}

void Log::write(Level level, const std::string& message) {
  const std::string line = timestamp() + " [" + levelName(level) + "] " + message + "\n";
  const std::string console = std::string("zemo: ") + levelName(level) + ": " + message + "\n";
  auto& s = state();
  const std::lock_guard<std::mutex> lock(s.mutex);
  if (s.fd >= 0) {
    if (s.size > 0 && s.size + line.size() > s.rotateBytes) rotate(s);
    if (s.fd >= 0) writeLine(s.fd, line);
    s.size += line.size();
  }
  if (static_cast<int>(level) >= static_cast<int>(s.consoleLevel)) {
    std::cerr << console;
    std::cerr.flush();
  }
}

void Log::close() {
  auto& s = state();
  const std::lock_guard<std::mutex> lock(s.mutex);
  closeFile(s);
  s.path.clear();
}

}  // namespace platform
