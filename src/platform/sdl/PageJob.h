#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/sdl/PageWire.h"

struct pollfd;

namespace platform {

// One run of the page worker (zemo-page) for a web view: the worker is
// started as a process of its own, sent the page over a socket on its
// standard input, and its answer read back from its standard output, never
// waiting on the game's thread. The worker limits itself to `cpuSeconds` of
// processor time and `memoryMb` of address space beyond what it needs to
// start; the game kills it at `wallMs` after the start. A worker that is
// killed, crashes, exits with an error or answers what does not decode is a
// failed run with a reason for the log.
class PageJob {
 public:
  struct Limits {
    int cpuSeconds = 2;
    int memoryMb = 512;
    int wallMs = 5000;
  };

  PageJob(const std::filesystem::path& worker, const Limits& limits, const PageRequest& request);
  // Kills and reaps a worker still running: no run outlives its view.
  ~PageJob();
  PageJob(const PageJob&) = delete;
  PageJob& operator=(const PageJob&) = delete;

  // Moves the exchange on without waiting; true once the run has ended.
  bool step();
  bool done() const { return done_; }
  // The worker's answer, when the run succeeded.
  std::optional<PageResult>& result() { return result_; }
  // Why the run failed.
  const std::string& failure() const { return failure_; }

  // What to wait on for this run to move on, and for how long at most.
  void pollFor(pollfd& p) const;
  int msLeft() const;

 private:
  void start(const std::filesystem::path& worker);
  void send();
  void receive();
  void finish(int status);
  void fail(std::string why);
  void kill();

  Limits limits_;
  std::string out_, in_;
  std::size_t sent_ = 0;
  bool shutDown_ = false, eof_ = false, done_ = false;
  int fd_ = -1;
  pid_t pid_ = -1;
  std::chrono::steady_clock::time_point deadline_;
  std::optional<PageResult> result_;
  std::string failure_;
};

}  // namespace platform
