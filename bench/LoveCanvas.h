#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

// The other engine's figure for a draw list: the LÖVE program in bench/love
// drawing the list written by Backend::writeDrawList into a canvas, run under
// the display there is (the caller opens a virtual one where there is none).
struct LoveCanvas {
  double msPerFrame = -1;  // the median of three rounds; negative: not measured, see `why`
  std::string rounds;      // each round's milliseconds a frame
  std::string why;
  std::string renderer;  // the OpenGL renderer LÖVE drew with

  // Draws the list in `listDir` `frames` times in each of three rounds and
  // writes the canvas to `png` (if not empty), on as many rasteriser threads
  // as llvmpipe chooses or, when `threads` is positive, on that many.
  static LoveCanvas measure(const std::filesystem::path& listDir, int frames,
                            const std::filesystem::path& png, int threads = 0) {
    LoveCanvas result;
    const std::string love = onPath("love");
    if (love.empty()) {
      result.why = "LÖVE is not installed (no love on $PATH)";
      return result;
    }
    std::vector<std::string> argv{love, LOVE_BENCH_DIR, listDir.string(), std::to_string(frames)};
    if (!png.empty()) argv.push_back(png.string());
    std::string out;
    const int status = run(argv, threads, out);
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind("ms_per_frame ", 0) == 0) result.msPerFrame = std::atof(line.c_str() + 13);
      if (line.rfind("rounds ", 0) == 0) result.rounds = line.substr(7);
      if (line.rfind("renderer ", 0) == 0) result.renderer = line.substr(9);
      if (line.rfind("error: ", 0) == 0) result.why = "LÖVE: " + line.substr(7);
    }
    if (status != 0 || result.msPerFrame <= 0) {
      result.msPerFrame = -1;
      if (result.why.empty()) result.why = "LÖVE did not run (" + lastLine(out, status) + ")";
    }
    return result;
  }

 private:
  static std::string onPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "/usr/bin");
    for (std::string dir; std::getline(dirs, dir, ':');) {
      const std::string file = dir + "/" + name;
      if (!dir.empty() && ::access(file.c_str(), X_OK) == 0) return file;
    }
    return "";
  }

  static std::string lastLine(const std::string& out, int status) {
    std::string last, line;
    std::istringstream lines(out);
    while (std::getline(lines, line))
      if (!line.empty()) last = line;
    return last.empty() ? "exit status " + std::to_string(status) : last;
  }

  // Runs `argv` with its output and errors gathered, killed after two
  // minutes; its exit status, or -1 when it was killed or could not start.
  // It gets the display, not the headless game's dummy SDL drivers, and
  // llvmpipe's threads are its own choice unless `threads` is positive: the
  // caller's LP_NUM_THREADS is not passed on.
  static int run(const std::vector<std::string>& argv, int threads, std::string& out) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return -1;
    const pid_t pid = ::fork();
    if (pid < 0) return -1;
    if (pid == 0) {
      ::dup2(pipeFds[1], 1);
      ::dup2(pipeFds[1], 2);
      ::close(pipeFds[0]);
      ::close(pipeFds[1]);
      for (const char* name : {"SDL_VIDEODRIVER", "SDL_AUDIODRIVER", "LP_NUM_THREADS"})
        ::unsetenv(name);
      if (threads > 0) ::setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 1);
      std::vector<char*> args;
      for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
      args.push_back(nullptr);
      ::execv(args[0], args.data());
      _exit(127);
    }
    ::close(pipeFds[1]);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    bool killed = false;
    char buf[4096];
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                            deadline - std::chrono::steady_clock::now())
                            .count();
      if (left <= 0) {
        ::kill(pid, SIGKILL);
        killed = true;
        break;
      }
      pollfd p{pipeFds[0], POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(left)) <= 0) continue;
      const ssize_t n = ::read(pipeFds[0], buf, sizeof buf);
      if (n <= 0) break;
      out.append(buf, static_cast<size_t>(n));
    }
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (killed) out += "\nkilled after two minutes\n";
    return !killed && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};
