#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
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
