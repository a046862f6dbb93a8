#include "platform/store/FileMedium.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <ctime>
#include <system_error>

#include "platform/log/Log.h"
#include "platform/store/DataFolderLock.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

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

// Reads at most `limit` + 1 bytes, enough to tell that a file is too long.
bool readUpTo(int fd, size_t limit, std::string& out) {
  char buf[8192];
  while (out.size() <= limit) {
    const ssize_t n = ::read(fd, buf, std::min(sizeof buf, limit + 1 - out.size()));
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) break;
    out.append(buf, static_cast<size_t>(n));
  }
  return true;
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

std::string tempPrefix(const std::string& name) {
  return name + ".json.tmp-";
}

}  // namespace

FileMedium::FileMedium(std::filesystem::path dir)
    : dir_(std::move(dir)), locked_(!DataFolderLock::refused(dir_)) {
  if (!locked_) health().refuseAll(dir_);
}

std::filesystem::path FileMedium::where(const std::string& name) const {
  return dir_ / (name + ".json");
}

StoreMedium::Loaded FileMedium::read(const std::string& name, std::size_t maxBytes) {
  try {
    removeStaleTemporaries(name);
  } catch (const std::exception& e) {
    logWarn("store ", name, ": leftover temporary files not cleaned: ", e.what());
  }
  Loaded loaded;
  const fs::path file = where(name);
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return loaded;  // never written
    loaded.present = true;
    loaded.problem = "cannot be read (" + errnoText(errno) + ")";
    return loaded;
  }
  loaded.present = true;
  if (!S_ISREG(st.st_mode)) {
    loaded.problem = "cannot be read (not a file)";
    return loaded;
  }
  const std::string tooLarge = "is larger than " + std::to_string(maxBytes) + " bytes";
  if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
    loaded.problem = tooLarge;
    return loaded;
  }
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    loaded.problem = "cannot be read (" + errnoText(errno) + ")";
    return loaded;
  }
  const bool ok = readUpTo(fd, maxBytes, loaded.text);
  const int readErr = errno;
  ::close(fd);
  if (!ok) {
    loaded.problem = "cannot be read (" + errnoText(readErr) + ")";
  } else if (loaded.text.size() > maxBytes) {
    loaded.problem = tooLarge;  // it grew while being read
  }
  return loaded;
}

void FileMedium::setAside(const std::string& name, const std::string& why) {
  const fs::path file = where(name);
  const std::string base = file.filename().string() + ".broken-" + brokenStamp();
  fs::path aside = dir_ / base;
  std::error_code ec;
  for (int n = 1; fs::exists(fs::symlink_status(aside, ec)); ++n) {
    aside = dir_ / (base + "-" + std::to_string(n));
  }
  if (::rename(file.c_str(), aside.c_str()) != 0) {
    logError("store ", name, ": ", file.string(), " ", why,
             " and could not be set aside: ", errnoText(errno));
  } else {
    logWarn("store ", name, ": ", file.string(), " ", why, "; kept as ", aside.string(),
            ", starting empty");
  }
}

// A process killed between writing and renaming leaves its temporary file
// behind; those of processes still running may be mid-write and are left.
void FileMedium::removeStaleTemporaries(const std::string& name) const {
  std::error_code ec;
  fs::directory_iterator it(dir_, ec);
  if (ec) return;
  const std::string prefix = tempPrefix(name);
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

bool FileMedium::write(const std::string& name, const std::string& text) {
  const std::string problem =
      locked_ ? replace(name, text) : "not written: " + dir_.string() + " is not locked";
  if (problem.empty()) {
    if (failing_) logInfo("store ", name, ": saving works again in ", dir_.string());
    failing_ = false;
    return true;
  }
  // A disk that refuses one write refuses the next ones, tried at every
  // flush: the first failure of a spell is an error, the rest detail.
  if (!failing_) {
    logError("store ", name, ": ", problem);
  } else {
    logDebug("store ", name, ": ", problem);
  }
  failing_ = true;
  return false;
}

std::string FileMedium::replace(const std::string& name, const std::string& text) {
  const fs::path tmp = dir_ / (tempPrefix(name) + std::to_string(::getpid()));
  const fs::path file = where(name);
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0 && errno == ENOENT) {
    // The folder is made when first written (or made again if it went).
    std::error_code ec;
    fs::create_directories(dir_, ec);
    if (ec) return "cannot create " + dir_.string() + ": " + ec.message();
    fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  }
  if (fd < 0) return "cannot create " + tmp.string() + ": " + errnoText(errno);
  const bool written = writeAll(fd, text) && fsyncRetrying(fd) == 0;
  const int writeErr = errno;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) {
    const std::string why = errnoText(written ? errno : writeErr);
    ::unlink(tmp.c_str());
    return "cannot write " + tmp.string() + ": " + why;
  }
  if (::rename(tmp.c_str(), file.c_str()) != 0) {
    const std::string why = errnoText(errno);
    ::unlink(tmp.c_str());
    return "cannot replace " + file.string() + ": " + why;
  }
  // The rename is only durable once the folder itself reaches the disk.
  const int dirFd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) return "cannot open " + dir_.string() + ": " + errnoText(errno);
  const bool dirSynced = fsyncRetrying(dirFd) == 0 || errno == EINVAL;
  const int syncErr = errno;
  ::close(dirFd);
  if (!dirSynced) return "cannot sync " + dir_.string() + ": " + errnoText(syncErr);
  return {};
}

}  // namespace platform
