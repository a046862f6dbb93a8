// zemo-page: lays out and draws one web page for the game, in a process of
// its own. The game starts it for each run of a web view, sends the page on
// standard input and reads the drawn page and its links from standard
// output. Before it reads anything it limits its own processor time and
// address space, so a page that sends the parser or the layout into a loop
// or a runaway allocation ends this process and nothing else.
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <new>
#include <string>

#include "platform/sdl/PageRenderer.h"
#include "platform/sdl/PageWire.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZEMO_PAGE_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define ZEMO_PAGE_ASAN 1
#endif

#ifdef ZEMO_PAGE_ASAN
// Under the sanitizer an allocation past the memory limit fails as it does
// in a plain build (std::bad_alloc), rather than ending in a report.
extern "C" const char* __asan_default_options() {
  return "allocator_may_return_null=1";
}
#endif

namespace {

enum Exit { kOk = 0, kUsage = 1, kBadRequest = 2, kOutOfMemory = 3, kWriteFailed = 4 };

// The address space mapped now: the program, its libraries and, in a
// sanitizer build, the sanitizer's shadow; the page's budget comes on top.
rlim_t mappedNow() {
  std::ifstream statm("/proc/self/statm");
  unsigned long long pages = 0;
  statm >> pages;
  return static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE));
}

bool limit(int resource, rlim_t soft, rlim_t hard) {
  const rlimit r{soft, hard};
  return ::setrlimit(resource, &r) == 0;
}

bool readAll(std::string& in) {
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(0, buf, sizeof buf);
    if (n == 0) return true;
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    in.append(buf, static_cast<std::size_t>(n));
    if (in.size() > platform::PageWire::kMaxRequestBytes) return false;
  }
}

bool writeAll(const std::string& out) {
  std::size_t done = 0;
  while (done < out.size()) {
    const ssize_t n = ::write(1, out.data() + done, out.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  long cpuSeconds = 0, memoryMb = 0;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--cpu-seconds") == 0) cpuSeconds = std::atol(argv[i + 1]);
    if (std::strcmp(argv[i], "--memory-mb") == 0) memoryMb = std::atol(argv[i + 1]);
  }
  if (cpuSeconds <= 0 || memoryMb <= 0) {
    std::fprintf(stderr, "usage: zemo-page --cpu-seconds N --memory-mb N (run by the game)\n");
    return kUsage;
  }
  // Goes with the game, should the game go first.
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  const rlim_t cpu = static_cast<rlim_t>(cpuSeconds);
  const rlim_t space = mappedNow() + static_cast<rlim_t>(memoryMb) * 1024 * 1024;
  if (!limit(RLIMIT_CORE, 0, 0) || !limit(RLIMIT_CPU, cpu, cpu + 1) ||
      !limit(RLIMIT_AS, space, space)) {
    std::perror("zemo-page: setrlimit");
    return kUsage;
  }
  try {
    std::string in;
    if (!readAll(in)) return kBadRequest;
    const auto request = platform::PageWire::decodeRequest(in);
    std::string().swap(in);
    if (!request) return kBadRequest;
    const std::string out = platform::PageWire::encode(platform::PageRenderer::render(*request));
    return writeAll(out) ? kOk : kWriteFailed;
  } catch (const std::bad_alloc&) {
    return kOutOfMemory;
  }
}
