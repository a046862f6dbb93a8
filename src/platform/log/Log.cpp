/*
 * Writes messages as stamped lines to a log file and, from a chosen level up, to stderr. The calls
 * share one LogState, reached through state(). openFile sets the path and the rotation limit and
 * takes over the size of an existing file; write adds to that count and rotates when a line would
 * pass the limit.
 */
#include "platform/log/Log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iostream>

namespace platform {
namespace {

struct LogState {
  std::ofstream file;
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

// Moves the full file aside as "<name>.1" and starts an empty one. When the
// rename fails the file is started afresh anyway: the log stays bounded.
void rotate(LogState& s) {
  s.file.close();
  std::error_code ec;
  std::filesystem::path old = s.path;
  old += ".1";
  std::filesystem::rename(s.path, old, ec);
  s.file.open(s.path, std::ios::trunc);
  s.size = 0;
}

}  // namespace

void Log::openFile(const std::filesystem::path& path, std::uintmax_t rotateBytes) {
  auto& s = state();
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  // Closed first, because opening a stream that already has a file open fails.
  s.file.close();
  s.path = path;
  s.rotateBytes = rotateBytes;
  s.file.open(path, std::ios::app);
  if (!s.file) {
    s.path.clear();
    std::cerr << "zemo: cannot open log file " << path << "\n";
    return;
  }
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  // Append mode keeps the earlier lines, so the count starts from their size, or from 0 when it
  // cannot be read.
  s.size = ec ? 0 : size;
  if (s.size >= s.rotateBytes) rotate(s);
}

std::filesystem::path Log::filePath() {
  return state().file.is_open() ? state().path : std::filesystem::path();
}

void Log::setVerbose(bool verbose) {
  state().consoleLevel = verbose ? Level::Debug : Level::Warn;
}

void Log::setConsoleLevel(Level level) {
  state().consoleLevel = level;
}

void Log::write(Level level, const std::string& message) {
  auto& s = state();
  if (s.file) {
    const std::string line = timestamp() + " [" + levelName(level) + "] " + message + "\n";
    // Tested before writing, so a line is not split: with a limit of 100, 90 used and a line of
    // 20, the file rotates and the line begins the new one. An empty file is not rotated, so a
    // line above the limit goes in whole.
    if (s.size > 0 && s.size + line.size() > s.rotateBytes) rotate(s);
    s.file << line;
    s.file.flush();
    s.size += line.size();
  }
  if (static_cast<int>(level) >= static_cast<int>(s.consoleLevel)) {
    std::cerr << "zemo: " << levelName(level) << ": " << message << "\n";
  }
}

void Log::close() {
  state().file.close();
  state().path.clear();
}

}  // namespace platform
