/*
 * Checks an address and hands it to the given launcher, or to xdg-open when there is none. open
 * runs isOpenable first, so an address that fails it reaches neither. A refusal, a failed start or
 * a std::exception gives false and a warning in the log. The built-in way spawns a process and
 * leaves a detached thread to wait for its end.
 */
#include "platform/net/BrowserOpener.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/log/Log.h"

extern char** environ;

namespace platform {
namespace {

bool startsWithNoCase(const std::string& text, const char* prefix) {
  const std::size_t n = std::strlen(prefix);
  if (text.size() < n) return false;
  for (std::size_t i = 0; i < n; ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

// Starts `xdg-open url` as a child in its own session with a clean signal
// state and its standard streams on /dev/null, then leaves a thread to reap it
// so neither the game waits nor a zombie stays behind.
bool spawnXdgOpen(const std::string& url) {
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attr;
  if (posix_spawn_file_actions_init(&actions) != 0) return false;
  if (posix_spawnattr_init(&attr) != 0) {
    posix_spawn_file_actions_destroy(&actions);
    return false;
  }
  for (int fd = 0; fd <= 2; ++fd) {
    posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
  }
  // Blocked and ignored signals stay so across exec, and the browser would inherit them from the
  // game. The flags set below make the mask, the defaults and the new session take effect.
  sigset_t noSignals, defaults;
  sigemptyset(&noSignals);
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGTERM);
  sigaddset(&defaults, SIGCHLD);
  posix_spawnattr_setsigmask(&attr, &noSignals);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setflags(&attr,
                           POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSID);

  // argv needs mutable char pointers, hence the copies. The address travels as one argument and
  // needs no quoting.
  std::string program = "xdg-open";
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, program.c_str(), &actions, &attr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  // posix_spawnp returns the error number itself, so errno is not consulted.
  if (rc != 0) {
    logWarn("browser: could not start xdg-open: ", std::strerror(rc));
    return false;
  }
  try {
    // pid is captured by value, as this function returns while the thread still waits.
    std::thread([pid] {
      int status = 0;
      while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
    }).detach();
  } catch (const std::exception& e) {
    // Without a reaper the child stays a zombie until the game exits; harmless.
    logWarn("browser: no reaper thread for xdg-open: ", e.what());
  }
  return true;
}

}  // namespace

bool BrowserOpener::isOpenable(const std::string& url) {
  std::size_t schemeLength = 0;
  if (startsWithNoCase(url, "https://")) {
    schemeLength = 8;
  } else if (startsWithNoCase(url, "http://")) {
    schemeLength = 7;
  } else {
    return false;
  }
  if (url.size() == schemeLength) return false;
  // As a signed char, a UTF-8 byte such as 0xC3 would be -61 and be taken for a control character.
  for (unsigned char c : url) {
    if (c < 0x20 || c == 0x7F) return false;
  }
  return true;
}

bool BrowserOpener::open(const std::string& url) const {
  if (!isOpenable(url)) {
    logWarn("browser: refused to open a non-web address");
    return false;
  }
  try {
    const bool started = launcher_ ? launcher_(url) : spawnXdgOpen(url);
    if (!started) logWarn("browser: could not open ", url);
    return started;
  } catch (const std::exception& e) {
    logWarn("browser: could not open ", url, ": ", e.what());
    return false;
  }
}

}  // namespace platform
