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
  Log::Level consoleLevel = Log::Level::Warn;
};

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

}  // namespace

void Log::openFile(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  state().file.close();
  state().file.open(path, std::ios::app);
  if (!state().file) {
    std::cerr << "zemo: cannot open log file " << path << "\n";
  }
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
    s.file << timestamp() << " [" << levelName(level) << "] " << message << "\n";
    s.file.flush();
  }
  if (static_cast<int>(level) >= static_cast<int>(s.consoleLevel)) {
    std::cerr << "zemo: " << levelName(level) << ": " << message << "\n";
  }
}

void Log::close() {
  state().file.close();
}

}  // namespace platform
