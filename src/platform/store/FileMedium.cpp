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

// write() may accept fewer bytes than asked, so the loop moves on by what was taken; an
// interrupted call is simply repeated.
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
    // With a limit of 10 and 8 bytes gathered this asks for at most 3, so the text can reach 11
    // and no more; the caller takes that extra byte as proof of excess.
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

// Signal 0 delivers nothing and only tests for the process. EPERM means it exists but belongs to
// someone else, so it counts as alive.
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
  // Listing the folder can throw while it advances; a failed cleanup must not stop the store from
  // loading.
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
  // Tested before opening, because opening a FIFO for reading would wait for a writer.
  if (!S_ISREG(st.st_mode)) {
    loaded.problem = "cannot be read (not a file)";
    return loaded;
  }
  const std::string tooLarge = "is larger than " + std::to_string(maxBytes) + " bytes";
  // Refuses an oversized file before any of it is read; the check after reading covers growth
  // since this stat.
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
  // Saved at once, since close() may overwrite errno.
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
  // rename() would replace an existing file, so a free name is sought first: a second copy within
  // the same second gets "-1". The link itself is examined, so a dangling symlink also counts as
  // taken.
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
    // Only a pure number after the prefix is taken as a pid: "save.json.tmp-4242" gives 4242,
    // while "save.json.tmp-old" is left alone.
    if (pidText.empty() || pidText.find_first_not_of("0123456789") != std::string::npos) continue;
    pid_t pid = 0;
    const auto [end, err] = std::from_chars(pidText.data(), pidText.data() + pidText.size(), pid);
    // Rejects numbers too big for pid_t, and 0, which kill() would apply to the caller's whole
    // process group.
    if (err != std::errc() || end != pidText.data() + pidText.size() || pid <= 0) continue;
    if (pid == ::getpid() || pidAlive(pid)) continue;
    std::error_code rmEc;
    fs::remove(entry.path(), rmEc);
  }
}

FileMedium::~FileMedium() {
  for (const int fd : replaced_) ::close(fd);
  for (const auto& [name, held] : held_) {
    if (held.spare >= 0) {
      ::close(held.spare);
      ::unlink(temporary(name).c_str());
    }
    if (held.current >= 0) ::close(held.current);
  }
}

std::filesystem::path FileMedium::temporary(const std::string& name) const {
  return dir_ / (tempPrefix(name) + std::to_string(::getpid()));
}

void FileMedium::tidy() {
  for (const int fd : replaced_) ::close(fd);
  replaced_.clear();
  for (const std::string& name : untidy_) {
    Held& held = held_[name];
    if (held.spare >= 0) continue;
    held.spare = ::open(temporary(name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  }
  untidy_.clear();
}

bool FileMedium::write(const std::string& name, const std::string& text) {
  // Copies replaced by writes nobody tidied after are let go now, so that
  // they do not pile up where no writer thread tidies.
  for (const int fd : replaced_) ::close(fd);
  replaced_.clear();
  std::string problem = "not written: " + dir_.string() + " is not locked";
  if (locked_) {
    const auto held = held_.find(name);
    const bool spare = held != held_.end() && held->second.spare >= 0;
    problem = replace(name, text, true);
    // The temporary file made ahead may have gone with its folder, or the
    // folder may have been moved: the write is tried again as a new one.
    if (!problem.empty() && spare) problem = replace(name, text, false);
  }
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

int FileMedium::openTemporary(const std::string& name, bool useSpare, std::string& problem) {
  Held& held = held_[name];
  if (held.spare >= 0) {
    const int spare = held.spare;
    held.spare = -1;
    struct stat st {};
    // Still linked in a folder and still empty: nobody took it away.
    if (useSpare && ::fstat(spare, &st) == 0 && st.st_nlink > 0 && st.st_size == 0) return spare;
    ::close(spare);
  }
  const fs::path tmp = temporary(name);
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0 && errno == ENOENT) {
    // The folder is made when first written (or made again if it went).
    std::error_code ec;
    fs::create_directories(dir_, ec);
    if (ec) {
      problem = "cannot create " + dir_.string() + ": " + ec.message();
      return -1;
    }
    fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  }
  if (fd < 0) problem = "cannot create " + tmp.string() + ": " + errnoText(errno);
  return fd;
}

std::string FileMedium::replace(const std::string& name, const std::string& text, bool useSpare) {
  std::string problem;
  const int fd = openTemporary(name, useSpare, problem);
  if (fd < 0) return problem;
  const fs::path tmp = temporary(name);
  const fs::path file = where(name);
  // Written and fsynced before the rename; the file stays open (see
  // `Held::current`), so fsync is what reports a failed write.
  if (!writeAll(fd, text) || fsyncRetrying(fd) != 0) {
    const std::string why = errnoText(errno);
    ::close(fd);
    ::unlink(tmp.c_str());
    return "cannot write " + tmp.string() + ": " + why;
  }
  if (::rename(tmp.c_str(), file.c_str()) != 0) {
    const std::string why = errnoText(errno);
    ::close(fd);
    ::unlink(tmp.c_str());
    return "cannot replace " + file.string() + ": " + why;
  }
  Held& held = held_[name];
  if (held.current >= 0) replaced_.push_back(held.current);
  held.current = fd;
  if (std::find(untidy_.begin(), untidy_.end(), name) == untidy_.end()) untidy_.push_back(name);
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
