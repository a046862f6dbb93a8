#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "e2e/GameRun.h"
#include "platform/TempDir.h"
#include "platform/log/Log.h"

namespace fs = std::filesystem;
using platform::Log;

namespace {

std::vector<std::string> linesOf(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// Puts the test process's own log back when a test has pointed it elsewhere.
struct RestoreLog {
  fs::path previous = Log::filePath();
  ~RestoreLog() {
    if (!previous.empty()) Log::openFile(previous);
  }
};

}  // namespace

TEST(LogTest, RotatesAtItsSizeKeepingOneOldFile) {
  TempDir dir;
  RestoreLog restore;
  const fs::path file = dir.path() / "zemo.log";
  const std::uintmax_t limit = 2000;
  // A file already past the limit is moved aside when opened.
  TempDir::writeFile(file, std::string(limit + 10, 'x') + "\n");
  Log::openFile(file, limit);
  ASSERT_EQ(fs::file_size(dir.path() / "zemo.log.1"), limit + 11);
  for (int i = 0; i < 200; ++i) platform::logInfo("line ", i, " of the rotation test");
  Log::close();

  const auto now = linesOf(file);
  const auto old = linesOf(dir.path() / "zemo.log.1");
  EXPECT_LE(fs::file_size(file), limit);
  EXPECT_LE(fs::file_size(dir.path() / "zemo.log.1"), limit);
  EXPECT_FALSE(fs::exists(dir.path() / "zemo.log.2"));
  // The newest lines are in the file, the ones just before them in the old one.
  ASSERT_FALSE(now.empty());
  ASSERT_FALSE(old.empty());
  EXPECT_TRUE(now.back().ends_with("line 199 of the rotation test")) << now.back();
  const int firstNow = std::stoi(now.front().substr(now.front().find("line ") + 5));
  EXPECT_TRUE(
      old.back().ends_with("line " + std::to_string(firstNow - 1) + " of the rotation test"))
      << old.back();
}

// The game's thread and the runtime's (the promotion server's workers) log at
// once: every line arrives whole, once, with no bytes of another between or
// inside it, also while the file rotates.
TEST(LogTest, LinesFromManyThreadsArriveWholeAndOnce) {
  constexpr int kThreads = 8;
  constexpr int kLines = 400;
  const std::string padding(100, '.');
  // "YYYY-mm-dd HH:MM:SS [info] thread T line N ....": the thread and line, or nothing.
  auto parse = [&](const std::string& line) -> std::optional<std::pair<int, int>> {
    int t = -1, n = -1, end = 0;
    if (line.size() < 20 || line[4] != '-' || line[13] != ':') return std::nullopt;
    if (std::sscanf(line.c_str() + 19, " [info] thread %d line %d %n", &t, &n, &end) != 2) {
      return std::nullopt;
    }
    if (line.substr(19 + static_cast<std::size_t>(end)) != padding) return std::nullopt;
    return std::pair{t, n};
  };
  for (const std::uintmax_t limit : {std::uintmax_t{1} << 30, std::uintmax_t{20000}}) {
    SCOPED_TRACE(testing::Message() << "rotating at " << limit << " bytes");
    TempDir dir;
    RestoreLog restore;
    const fs::path file = dir.path() / "zemo.log";
    Log::openFile(file, limit);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&, t] {
        for (int i = 0; i < kLines; ++i) platform::logInfo("thread ", t, " line ", i, " ", padding);
      });
    }
    for (auto& thread : threads) thread.join();
    Log::close();

    std::set<std::pair<int, int>> seen;
    for (const fs::path& f : {dir.path() / "zemo.log.1", file}) {
      const std::string text = TempDir::readFile(f);
      EXPECT_EQ(text.find('\0'), std::string::npos) << f;
      for (const std::string& line : linesOf(f)) {
        const auto parsed = parse(line);
        ASSERT_TRUE(parsed) << line;
        EXPECT_TRUE(seen.insert(*parsed).second) << "twice: " << line;
      }
    }
    // Rotation drops the oldest lines; without it every line is kept.
    if (limit > 1000000) {
      EXPECT_EQ(seen.size(), std::size_t{kThreads * kLines});
    }
  }
}

// The tests and the game binaries they start log into the test process's own
// state folder, never into the user's.
TEST(LogTest, TestsAndTheGamesTheyRunLogIntoATemporaryFolder) {
  const char* state = std::getenv("XDG_STATE_HOME");
  ASSERT_NE(state, nullptr);
  const fs::path stateDir = state;
  EXPECT_EQ(stateDir.parent_path(), fs::temp_directory_path());
  EXPECT_EQ(Log::filePath(), stateDir / "zemo" / "zemo.log");

  TempDir dir;
  const fs::path script = dir.path() / "quit.txt";
  TempDir::writeFile(script, "wait 2\nquit\n");
  const fs::path gameLog = stateDir / "zemo" / "zemo.log";
  const auto before = fs::file_size(gameLog);
  const GameRun run = runGame(script, dir.path() / "data");
  ASSERT_EQ(run.code, 0);
  EXPECT_GT(fs::file_size(gameLog), before);
}
