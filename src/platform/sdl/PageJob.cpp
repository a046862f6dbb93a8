/*
 * Runs one worker process and trades one request for one answer over a socket pair, a step at a
 * time. The constructor encodes the request and spawns the worker; each step() then checks the
 * deadline, writes what the socket takes, reads what has come and, after end of file, reaps the
 * process and judges its exit status. Failures go through fail(), which kills and reaps before it
 * sets done_. pollFor() and msLeft() tell a caller's poll loop when the next step is worth making.
 */
#include "platform/sdl/PageJob.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

extern char** environ;

namespace platform {

PageJob::PageJob(const std::filesystem::path& worker, const Limits& limits,
                 const PageRequest& request)
    : limits_(limits),
      out_(PageWire::encode(request)),
      deadline_(std::chrono::steady_clock::now() + std::chrono::milliseconds(limits.wallMs)) {
  start(worker);
}

// Killing and reaping come first; the socket is open even after a failed spawn, so it is closed on
// its own condition.
PageJob::~PageJob() {
  kill();
  if (fd_ >= 0) ::close(fd_);
}

void PageJob::start(const std::filesystem::path& worker) {
  if (worker.empty()) return fail("no page worker installed");
  int sv[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sv) != 0) {
    return fail(std::string("no socket for the page worker: ") + std::strerror(errno));
  }
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  // One end of the pair serves as both standard input and output. The copies made by dup2 lack the
  // close-on-exec flag, so they survive into the worker.
  posix_spawn_file_actions_adddup2(&files, sv[1], 0);
  posix_spawn_file_actions_adddup2(&files, sv[1], 1);
  // Nothing of the game's (sockets, the log, the stores) is handed on.
  posix_spawn_file_actions_addclosefrom_np(&files, 3);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  // A blocked or ignored signal stays so across exec, so the mask is emptied and every signal set
  // back to its default for the worker.
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &all);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  // Named strings, because argv points into their buffers until posix_spawn returns.
  const std::string path = worker.string(), cpu = std::to_string(limits_.cpuSeconds),
                    memory = std::to_string(limits_.memoryMb);
  std::vector<char*> argv = {const_cast<char*>(path.c_str()),   const_cast<char*>("--cpu-seconds"),
                             const_cast<char*>(cpu.c_str()),    const_cast<char*>("--memory-mb"),
                             const_cast<char*>(memory.c_str()), nullptr};
  const int rc = ::posix_spawn(&pid_, path.c_str(), &files, &attr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  posix_spawnattr_destroy(&attr);
  ::close(sv[1]);
  // With the worker's end closed on this side, recv reports end of file once the worker has let go
  // of its own copies.
  fd_ = sv[0];
  if (rc != 0) {
    // After a failed spawn the id is unspecified, and fail() calls kill(), which must find no
    // process to signal. posix_spawn returns the error number itself, hence strerror(rc).
    pid_ = -1;
    return fail("cannot start " + path + ": " + std::strerror(rc));
  }
  ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
}

// Writes until all is sent or the socket is full; sent_ keeps the place for the next step. After
// the last byte the write side is shut, which gives the worker end of file on its input.
void PageJob::send() {
  while (sent_ < out_.size()) {
    // MSG_NOSIGNAL turns a write to a vanished worker into an error instead of a SIGPIPE that
    // would end this process.
    const ssize_t n = ::send(fd_, out_.data() + sent_, out_.size() - sent_, MSG_NOSIGNAL);
    if (n > 0) {
      sent_ += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      // Full for now, or the worker has gone: its end is read below.
      if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) sent_ = out_.size();
      return;
    }
  }
  if (!shutDown_) {
    ::shutdown(fd_, SHUT_WR);
    shutDown_ = true;
    std::string().swap(out_);
  }
}

void PageJob::receive() {
  char buf[65536];
  for (;;) {
    const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
    if (n > 0) {
      in_.append(buf, static_cast<std::size_t>(n));
      // Checked after each block, so the buffer can pass the limit by at most one block before the
      // run fails.
      if (in_.size() > PageWire::kMaxResultBytes)
        return fail("the page worker's answer is too long");
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      // A hard read error counts as the end too; the exit status then tells what happened.
      if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) eof_ = true;
      return;
    }
  }
}

bool PageJob::step() {
  if (done_) return true;
  if (std::chrono::steady_clock::now() >= deadline_) {
    fail("not laid out within " + std::to_string(limits_.wallMs) + " ms");
    return true;
  }
  if (!shutDown_) send();
  receive();
  if (done_ || !eof_) return done_;
  // The answer is complete once the worker has closed its end; it has then
  // exited or is about to.
  int status = 0;
  // A result of 0 means the worker still runs: the run stays open and a later step asks again,
  // until the deadline at the latest.
  const pid_t r = ::waitpid(pid_, &status, WNOHANG);
  if (r == pid_) {
    // Cleared before finish(), since its failures reach kill() and a reaped id may already belong
    // to another process.
    pid_ = -1;
    finish(status);
  } else if (r < 0) {
    pid_ = -1;
    fail("the page worker was lost");
  }
  return done_;
}

void PageJob::finish(int status) {
  if (WIFSIGNALED(status)) {
    const int sig = WTERMSIG(status);
    if (sig == SIGXCPU || sig == SIGKILL) {
      return fail("used more than " + std::to_string(limits_.cpuSeconds) + " s of processor time");
    }
    return fail("the page worker died of signal " + std::to_string(sig));
  }
  // Only exit status 0 leads to decoding; status 3 is reported as the memory limit.
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (code == 3) return fail("more than " + std::to_string(limits_.memoryMb) + " MB of memory");
  if (code != 0) return fail("the page worker failed with status " + std::to_string(code));
  result_ = PageWire::decodeResult(in_);
  std::string().swap(in_);
  if (!result_) return fail("the page worker's answer is broken");
  done_ = true;
}

void PageJob::fail(std::string why) {
  kill();
  result_.reset();
  failure_ = std::move(why);
  done_ = true;
}

void PageJob::kill() {
  // Zero or a negative id would make the system call signal a whole group of processes.
  if (pid_ <= 0) return;
  ::kill(pid_, SIGKILL);
  while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
  }
  pid_ = -1;
}

void PageJob::pollFor(pollfd& p) const {
  // poll skips a negative descriptor. Left in after end of file, the socket would count as
  // readable at once, every time.
  p.fd = done_ || eof_ ? -1 : fd_;
  p.events = static_cast<short>(POLLIN | (shutDown_ ? 0 : POLLOUT));
  p.revents = 0;
}

int PageJob::msLeft() const {
  if (done_) return 0;
  // Closed but not yet reaped: look again very soon.
  if (eof_) return 1;
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      deadline_ - std::chrono::steady_clock::now());
  // Held at 0, since a negative timeout makes poll wait without end: 30 ms past the deadline gives
  // 0, not -30.
  return static_cast<int>(std::max<long long>(0, left.count()));
}

}  // namespace platform
