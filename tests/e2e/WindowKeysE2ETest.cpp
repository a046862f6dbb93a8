#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "e2e/GameRun.h"

namespace fs = std::filesystem;

// The real window under a virtual X server: keys from the X server walk the
// title and the opening through the same focus a script's key lines use.
TEST(WindowKeysE2E, ReturnFromTheXServerPressesTheTitleAndTheOpening) {
  const fs::path work = freshWork("window-keys");
  const std::string cmd = std::string("'") + ZEMO_SOURCE_DIR + "/tests/e2e/window_keys.sh' '" +
                          ZEMO_BINARY + "' '" + work.string() + "' >'" + (work / "log").string() +
                          "' 2>&1";
  const int status = std::system(cmd.c_str());
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (code == 77) GTEST_SKIP() << "no Xvfb or xdotool on this machine";
  EXPECT_EQ(code, 0) << "see " << (work / "log").string();
  const auto log = readLines(work / "log");
  ASSERT_FALSE(log.empty());
  EXPECT_NE(log.front().find("focus: press on layout "), std::string::npos) << log.front();
  if (!HasFailure()) fs::remove_all(work);
}
