#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BusyScreen.h"
#include "FirstTitleFrame.h"
#include "GoalReporter.h"
#include "ResidentMemory.h"
#include "VirtualDisplay.h"
#include "platform/sdl/FontLocator.h"
#include "platform/sdl/SdlMixerSound.h"

// The game in a real window, under the machine's display or, when there is
// none, a virtual one started here: the busiest expedition frame and the
// resident memory there, and the start-up to the first title frame set
// against a bare SDL2 program with the same renderer, font and one picture.

namespace fs = std::filesystem;

namespace {

// Wall seconds from starting `argv` until it prints "ready"; negative when it
// never does.
double secondsToReady(const std::vector<std::string>& argv) {
  int out[2];
  if (::pipe(out) != 0) return -1;
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(out[1], 1);
    ::close(out[0]);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execv(args[0], args.data());
    _exit(127);
  }
  ::close(out[1]);
  std::string got;
  char buf[256];
  ssize_t n;
  while (got.find("ready") == std::string::npos && (n = ::read(out[0], buf, sizeof buf)) > 0)
    got.append(buf, static_cast<size_t>(n));
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ::close(out[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return got.find("ready") != std::string::npos ? seconds : -1;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? -1 : v[v.size() / 2];
}

// The child run: the game from nothing to its first title frame in a window,
// as a window run starts (the renderer the machine suits, the sound device
// opened), then "ready".
int startGame() {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  platform::Log::setConsoleLevel(platform::Log::Level::Error);
  const fs::path data =
      fs::temp_directory_path() / ("zemo-bench-start-" + std::to_string(::getpid()));
  fs::remove_all(data);
  FirstTitleFrame game(data, true, false);
  std::printf("ready\n");
  std::fflush(stdout);
  game.main->state().waitForWrites();
  fs::remove_all(data);
  _exit(0);
}

// The busiest expedition frame in the window, after each tick, and the
// resident memory once the screen has been drawn a while.
void BM_WindowBusiestFrame(benchmark::State& state) {
  BusyScreen s(Stores::inMemory, true);
  s.timeFramesAfterTicks(state);
  state.counters["rss_MB"] = residentMegabytes();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--start-game") return startGame();
  const char* frameRow = "busiest expedition frame in a window, this machine";
  const char* startRow = "start to first title frame / bare SDL program, same renderer";
  const char* rssRow = "RSS at the busiest screen, window";
  VirtualDisplay display;
  if (const auto why = display.open()) {
    std::printf("window benchmarks skipped: %s\n", why->c_str());
    printGoal(frameRow, "not measured (" + *why + ")", "<= 1.0 ms", false);
    printGoal(startRow, "not measured (" + *why + ")", "<= 1.3", false);
    printGoal(rssRow, "not measured (" + *why + ")", "<= 60 MB", false);
    return 0;
  }

  const std::string self = fs::read_symlink("/proc/self/exe").string();
  const std::string font = platform::FontLocator::gameFonts().at("main").string();
  const std::string picture = (fs::path(ZEMO_GEN_ASSETS) / "art" / "CastleBg1.png").string();
  std::vector<double> game, bare;
  for (int i = 0; i < 5; ++i) {
    bare.push_back(secondsToReady({BARE_SDL_START, font, picture}));
    game.push_back(secondsToReady({self, "--start-game"}));
  }
  const double gameStart = median(game), bareStart = median(bare);
  std::printf(
      "start to first title frame in a window: %.1f ms; bare SDL program: %.1f ms "
      "(medians of 5)\n",
      gameStart * 1e3, bareStart * 1e3);

  benchmark::RegisterBenchmark("BM_WindowBusiestFrame", BM_WindowBusiestFrame)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(1000);
  benchmark::Initialize(&argc, argv);
  GoalReporter report;
  benchmark::RunSpecifiedBenchmarks(&report);
  benchmark::Shutdown();

  const std::string run = "BM_WindowBusiestFrame/iterations:1000";
  const double frame = report.seconds(run);
  const double rss = report.counter(run, "rss_MB");
  printGoal(frameRow, frame < 0 ? "not measured" : figure(frame * 1e3, "ms", 3), "<= 1.0 ms",
            frame >= 0 && frame * 1e3 <= 1.0);
  if (gameStart > 0 && bareStart > 0) {
    printGoal(startRow,
              figure(gameStart / bareStart, "", 2) + " (" + figure(gameStart * 1e3, "ms", 1) +
                  " / " + figure(bareStart * 1e3, "ms", 1) + ")",
              "<= 1.3", gameStart / bareStart <= 1.3);
  } else {
    printGoal(startRow, "not measured (a start-up run failed)", "<= 1.3", false);
  }
  printGoal(rssRow, rss < 0 ? "not measured" : figure(rss, "MB", 1), "<= 60 MB",
            rss >= 0 && rss <= 60);
  return 0;
}
