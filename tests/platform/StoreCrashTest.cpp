// Kills a process that flushes a store in a loop, at random instants, and
// checks each time that the file on disk is whole: the last version the child
// reported as flushed, or the one it was flushing when it died.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/TempDir.h"
#include "platform/store/Store.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Must match the helper's bulk payload.
std::string bulkFor(int version) {
  std::string bulk;
  while (bulk.size() < 4000) bulk += std::to_string(version) + ":";
  return bulk;
}

struct ChildRun {
  std::vector<int> reported;
  int status = 0;
};

// Starts the helper on `dir`, lets it run for `delay` (counted from its first
// reported flush when `afterFirstFlush`, so that a loaded machine still
// tests kills between flushes), kills it and collects what it reported.
// With `writer`, the helper writes two stores through a writer thread.
ChildRun runAndKill(const fs::path& dir, std::chrono::milliseconds delay, bool afterFirstFlush,
                    bool writer = false) {
  const std::string helper = std::string(ZEMO_HELPER_DIR) + "/store_crash_child";
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(fds[1], STDOUT_FILENO);
    const std::string dirArg = dir.string();
    char* const args[] = {const_cast<char*>(helper.c_str()), const_cast<char*>(dirArg.c_str()),
                          writer ? const_cast<char*>("writer") : nullptr, nullptr};
    ::execv(helper.c_str(), args);
    ::_exit(127);
  }
  ::close(fds[1]);

  // Reads what the child wrote within timeoutMs; false when nothing came or
  // the output ended.
  std::string out;
  auto readSome = [&](int timeoutMs) {
    pollfd p{fds[0], POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) <= 0) return false;
    char buf[4096];
    const ssize_t n = ::read(fds[0], buf, sizeof buf);
    if (n <= 0) return false;
    out.append(buf, static_cast<size_t>(n));
    return true;
  };
  auto exited = [&] {
    siginfo_t info{};
    return ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid != 0;
  };
  if (afterFirstFlush) {
    const auto limit = Clock::now() + std::chrono::seconds(20);
    while (out.find('\n') == std::string::npos && Clock::now() < limit) {
      if (!readSome(100) && exited()) break;
    }
  }
  const auto deadline = Clock::now() + delay;
  for (auto now = Clock::now(); now < deadline; now = Clock::now()) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
    if (!readSome(static_cast<int>(left.count())) && exited()) break;
  }
  ::kill(pid, SIGKILL);
  while (readSome(1000)) {
  }
  ::close(fds[0]);

  ChildRun run;
  ::waitpid(pid, &run.status, 0);
  std::istringstream lines(out);
  for (int v; lines >> v;) run.reported.push_back(v);
  return run;
}

TEST(StoreCrash, KillDuringFlushLeavesTheOldOrTheNewFile) {
  TempDir dir;
  const fs::path file = dir.path() / "zemo.json";
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> delayMs(0, 120);

  int onDisk = 0;  // version in the file after the previous kill, 0 = no file yet
  int totalFlushes = 0;
  int diedBetweenRenameAndReport = 0;
  // At least 40 kills, and on a busy machine (where a child may be killed
  // before it flushes at all) more, until the kills have seen 20 flushes.
  for (int round = 0; round < 40 || (totalFlushes < 20 && round < 400); ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const ChildRun run =
        runAndKill(dir.path(), std::chrono::milliseconds(delayMs(rng)), round % 2 == 1);
    ASSERT_TRUE(WIFSIGNALED(run.status) && WTERMSIG(run.status) == SIGKILL)
        << "child ended by itself, status " << run.status;

    // The child continues from what it found, one version at a time.
    for (size_t i = 0; i < run.reported.size(); ++i) {
      ASSERT_EQ(run.reported[i], onDisk + 1 + static_cast<int>(i));
    }
    totalFlushes += static_cast<int>(run.reported.size());
    const int lastReported = run.reported.empty() ? onDisk : run.reported.back();

    if (!fs::exists(file)) {
      ASSERT_EQ(lastReported, 0) << "a reported flush is missing from disk";
      continue;
    }
    const auto parsed = nlohmann::json::parse(TempDir::readFile(file), nullptr, false);
    ASSERT_TRUE(parsed.is_object()) << "file is not whole JSON";
    const int version = platform::toGameInt(parsed["version"]);
    ASSERT_TRUE(version == lastReported || version == lastReported + 1)
        << "on disk " << version << ", last reported " << lastReported;
    ASSERT_EQ(parsed["bulk"], bulkFor(version));
    ASSERT_EQ(parsed["shojiSoubi"].size(), 20u);
    diedBetweenRenameAndReport += version == lastReported + 1 ? 1 : 0;
    onDisk = version;
  }

  // Nothing was ever set aside as broken, and each start cleared the
  // temporary files of the children killed before it.
  int temporaries = 0;
  for (const auto& e : fs::directory_iterator(dir.path())) {
    const std::string name = e.path().filename().string();
    EXPECT_EQ(name.find("broken"), std::string::npos) << name;
    temporaries += name.find(".tmp-") != std::string::npos ? 1 : 0;
  }
  EXPECT_LE(temporaries, 1);
  EXPECT_GE(totalFlushes, 20) << "the child hardly ran; the kills tested little";
  RecordProperty("flushes", totalFlushes);
  RecordProperty("died_between_rename_and_report", diedBetweenRenameAndReport);
}

// The same kills while a writer thread writes two stores a round, one after
// the other: each file is whole, the second never ahead of the first, and
// every round reported as on the disk is there in both.
TEST(StoreCrash, KillWhileTheWriterThreadWritesKeepsTheOrderAndWhatWasReported) {
  TempDir dir;
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> delayMs(0, 120);
  int onDisk = 0;    // the first store's version after the previous kill
  int reported = 0;  // the last round any child reported
  int totalRounds = 0;
  int firstAhead = 0;
  for (int round = 0; round < 40 || (totalRounds < 20 && round < 400); ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const ChildRun run = runAndKill(dir.path(), std::chrono::milliseconds(delayMs(rng)),
                                    round % 2 == 1, /*writer=*/true);
    ASSERT_TRUE(WIFSIGNALED(run.status) && WTERMSIG(run.status) == SIGKILL)
        << "child ended by itself, status " << run.status;
    for (size_t i = 0; i < run.reported.size(); ++i) {
      ASSERT_EQ(run.reported[i], onDisk + 1 + static_cast<int>(i));
    }
    totalRounds += static_cast<int>(run.reported.size());
    if (!run.reported.empty()) reported = run.reported.back();
    int versions[2] = {0, 0};
    for (int k = 0; k < 2; ++k) {
      const fs::path file = dir.path() / (k == 0 ? "zemo.json" : "zemo2.json");
      if (!fs::exists(file)) continue;
      const auto parsed = nlohmann::json::parse(TempDir::readFile(file), nullptr, false);
      ASSERT_TRUE(parsed.is_object()) << file << " is not whole JSON";
      versions[k] = platform::toGameInt(parsed["version"]);
      ASSERT_EQ(parsed["bulk"], bulkFor(versions[k]));
    }
    ASSERT_LE(versions[1], versions[0]) << "the second store is ahead of the first";
    ASSERT_GE(versions[1], reported) << "a round reported as written is not on the disk";
    // The child's next round is queued only once the one before is written.
    ASSERT_LE(versions[0], (run.reported.empty() ? onDisk : run.reported.back()) + 2);
    firstAhead += versions[0] != versions[1] ? 1 : 0;
    onDisk = versions[0];
  }
  EXPECT_GE(totalRounds, 20) << "the child hardly ran; the kills tested little";
  RecordProperty("rounds", totalRounds);
  RecordProperty("killed_between_the_two_stores", firstAhead);
}

}  // namespace
