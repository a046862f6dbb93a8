#pragma once

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>

namespace platform {

// The one logger: every line goes to the log file in the state directory and,
// when it is at or above the console level, to stderr. Quiet by default: only
// warnings and errors reach stderr unless verbose is switched on.
class Log {
 public:
  enum class Level { Debug = 0, Info = 1, Warn = 2, Error = 3 };

  // The size at which the log file is rotated: it is renamed to "<name>.1"
  // (replacing the one before) and a new file begins, so the log never takes
  // more than twice this on disk.
  static constexpr std::uintmax_t kRotateBytes = 1024 * 1024;

  // Opens (appends to) the log file; without a call, lines go to stderr only.
  // Every function may be called from any thread: each line is written whole.
  static void openFile(const std::filesystem::path& path,
                       std::uintmax_t rotateBytes = kRotateBytes);
  // The file lines go to; empty when none is open.
  static std::filesystem::path filePath();
  static void setVerbose(bool verbose);
  // Tests silence the console; the file still receives every line.
  static void setConsoleLevel(Level level);
  static void write(Level level, const std::string& message);
  static void close();
};

namespace log_detail {
template <typename... Args>
std::string join(const Args&... args) {
  std::ostringstream out;
  (out << ... << args);
  return out.str();
}
}  // namespace log_detail

template <typename... Args>
void logDebug(const Args&... args) {
  Log::write(Log::Level::Debug, log_detail::join(args...));
}
template <typename... Args>
void logInfo(const Args&... args) {
  Log::write(Log::Level::Info, log_detail::join(args...));
}
template <typename... Args>
void logWarn(const Args&... args) {
  Log::write(Log::Level::Warn, log_detail::join(args...));
}
template <typename... Args>
void logError(const Args&... args) {
  Log::write(Log::Level::Error, log_detail::join(args...));
}

}  // namespace platform
