#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

// A virtual display for the run, stopped at the end.
class VirtualDisplay {
 public:
  // Nothing to do when a display is there; otherwise starts Xvfb and says
  // why not when it cannot.
  std::optional<std::string> open() {
    namespace fs = std::filesystem;
    if (const char* d = std::getenv("DISPLAY"); d && *d) return std::nullopt;
    const char* xvfb = "/usr/bin/Xvfb";
    if (::access(xvfb, X_OK) != 0) return std::string("no $DISPLAY and no ") + xvfb;
    int number = 90 + ::getpid() % 100;
    while (fs::exists("/tmp/.X" + std::to_string(number) + "-lock")) ++number;
    const std::string name = ":" + std::to_string(number);
    pid_ = ::fork();
    if (pid_ == 0) {
      std::freopen("/dev/null", "w", stderr);
      ::execl(xvfb, xvfb, name.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
              static_cast<char*>(nullptr));
      _exit(127);
    }
    const fs::path socket = "/tmp/.X11-unix/X" + std::to_string(number);
    for (int i = 0; i < 100 && !fs::exists(socket); ++i) ::usleep(50000);
    if (!fs::exists(socket)) return "Xvfb did not start on " + name;
    ::setenv("DISPLAY", name.c_str(), 1);
    return std::nullopt;
  }
  ~VirtualDisplay() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }

 private:
  pid_t pid_ = -1;
};
