#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "platform/TempDir.h"

// A window run where SDL can only draw into memory (as on a machine with no
// display) says so, names the headless option and exits, instead of running
// unseen for ever. The timeout only guards the test against that fault.
TEST(NoDisplayE2E, WindowRunWithoutADisplaySaysHowToRunHeadlessAndExits) {
  TempDir dir;
  for (const std::string driver : {"offscreen", "dummy"}) {
    SCOPED_TRACE(driver);
    const std::string err = (dir.path() / (driver + ".err")).string();
    const std::string cmd =
        "SDL_VIDEODRIVER=" + driver + " DISPLAY= WAYLAND_DISPLAY= timeout 120 '" + ZEMO_BINARY +
        "' --mute --data-dir '" + (dir.path() / "data").string() + "' 2>'" + err + "'";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 4);
    const std::string text = TempDir::readFile(err);
    EXPECT_NE(text.find("no display"), std::string::npos) << text;
    EXPECT_NE(text.find("zemo --headless --script FILE"), std::string::npos) << text;
  }
}
