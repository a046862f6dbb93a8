// The windowed game on a real X server (Xvfb): what a task bar reads of its
// window, and the message box a start from the menu shows when it cannot run.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/TempDir.h"
#include "platform/store/DataFolderLock.h"

namespace fs = std::filesystem;

namespace {

std::string shell(const std::string& cmd) {
  std::string out;
  FILE* pipe = ::popen((cmd + " 2>/dev/null").c_str(), "r");
  if (!pipe) return out;
  std::array<char, 4096> buf{};
  size_t n = 0;
  while ((n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0) out.append(buf.data(), n);
  ::pclose(pipe);
  return out;
}

// Starts `argv` with `env` added, its output and errors into `log`; with
// `errorBox`, without the switch that keeps the tests' games from showing one.
pid_t start(const std::vector<std::string>& argv, const std::vector<std::string>& env,
            const fs::path& log, bool errorBox = false, int keepFd = -1) {
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  for (const auto& e : env) ::putenv(::strdup(e.c_str()));
  if (errorBox) ::unsetenv("ZEMO_NO_ERROR_BOX");
  const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ::dup2(fd, 1);
  ::dup2(fd, 2);
  for (int i = 3; i < 256; ++i)
    if (i != keepFd) ::close(i);
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  ::execvp(args[0], args.data());
  ::_exit(127);
}

void stop(pid_t pid) {
  if (pid <= 0) return;
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
}

std::string text(const fs::path& p) {
  std::ifstream in(p);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// An X server of the test's own, on the first free display.
class WindowOnXvfb : public ::testing::Test {
 protected:
  void SetUp() override {
    if (shell("command -v Xvfb").empty() || shell("command -v xprop").empty())
      GTEST_SKIP() << "Xvfb and xprop are in the developer set (scripts/setup.sh dev)";
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    xvfb_ = start({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x1024x24",
                   "-nolisten", "tcp"},
                  {}, dir_.path() / "xvfb.log", false, fds[1]);
    ::close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c = 0;
    while (::poll(&p, 1, 20000) > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(fds[0]);
    ASSERT_FALSE(number.empty()) << text(dir_.path() / "xvfb.log");
    display_ = ":" + number;
  }
  void TearDown() override {
    stop(game_);
    stop(xvfb_);
  }

  // Starts the windowed game on this display.
  void startGame(const fs::path& data, bool errorBox = false) {
    game_ =
        start({ZEMO_BINARY, "--data-dir", data.string(), "--no-promo", "--mute"},
              {"DISPLAY=" + display_, "SDL_AUDIODRIVER=dummy"}, dir_.path() / "game.log", errorBox);
  }

  // The id of the first top-level window named `name`, waiting for it to
  // appear; empty if none does, or the game ends first.
  std::string windowNamed(const std::string& name) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    while (std::chrono::steady_clock::now() < until) {
      const std::string tree = shell("DISPLAY=" + display_ + " xwininfo -root -children");
      // Lines read `     0x200008 "zemo": ("class" "class")  628x942+326+41 ...`.
      const auto at = tree.find(" \"" + name + "\":");
      if (at != std::string::npos) {
        const auto id = tree.rfind("0x", at);
        return tree.substr(id, at - id);
      }
      if (::waitpid(game_, nullptr, WNOHANG) == game_) {
        game_ = -1;
        return "";
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    return "";
  }

  std::string xprop(const std::string& id, const std::string& property) {
    return shell("DISPLAY=" + display_ + " xprop -id " + id + " " + property);
  }

  TempDir dir_;
  std::string display_;
  pid_t xvfb_ = -1;
  pid_t game_ = -1;
};

}  // namespace

// A task bar matches the window to the menu entry by the window's class and
// the entry's StartupWMClass, and shows the window's own icon.
TEST_F(WindowOnXvfb, WindowClassIsTheDesktopEntrysAndTheWindowHasAnIcon) {
  const std::string entry =
      text(fs::path(ZEMO_SOURCE_DIR) / "packaging" / "invalid.zemo.Zemo.desktop");
  const auto at = entry.find("\nStartupWMClass=");
  ASSERT_NE(at, std::string::npos);
  const std::string wmClass = entry.substr(at + 16, entry.find('\n', at + 1) - at - 16);
  EXPECT_EQ(wmClass, "invalid.zemo.Zemo");

  startGame(dir_.path() / "data");
  const std::string id = windowNamed("zemo");
  ASSERT_FALSE(id.empty()) << text(dir_.path() / "game.log");
  EXPECT_EQ(xprop(id, "WM_CLASS"), "WM_CLASS(STRING) = \"" + wmClass + "\", \"" + wmClass + "\"\n");
  EXPECT_NE(xprop(id, "_NET_WM_ICON").find("Icon (64 x 64)"), std::string::npos);
}

// Started from a menu, nobody reads standard error: a second game on a busy
// data folder says so in a message box too, and waits there for OK.
TEST_F(WindowOnXvfb, ABusyDataFolderIsToldInAMessageBox) {
  const fs::path data = dir_.path() / "data";
  const platform::DataFolderLock lock(data);
  ASSERT_EQ(lock.state(), platform::DataFolderLock::State::held);
  startGame(data, true);
  const std::string id = windowNamed("zemo");
  ASSERT_FALSE(id.empty()) << text(dir_.path() / "game.log");
  EXPECT_EQ(::waitpid(game_, nullptr, WNOHANG), 0) << "the game did not wait for OK";
  EXPECT_NE(text(dir_.path() / "game.log").find("a game is already running on"), std::string::npos);
}
