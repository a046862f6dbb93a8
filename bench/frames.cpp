#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "BusyScreen.h"
#include "GoalReporter.h"
#include "LoveCanvas.h"
#include "VirtualDisplay.h"
#include "platform/display/Image.h"

// Headless frames of the expedition screen at its busiest, as a player sees
// them: each tick's frame after the one before, only what changed redrawn.
static void BM_BusiestFrameAfterATick(benchmark::State& state) {
  BusyScreen s(Stores::inMemory);
  s.timeFramesAfterTicks(state);
}
BENCHMARK(BM_BusiestFrameAfterATick)->Unit(benchmark::kMillisecond)->Iterations(1000);

// The same screen drawn again with nothing changed since the last frame.
static void BM_BusiestFrameUnchanged(benchmark::State& state) {
  BusyScreen s(Stores::inMemory);
  s.backend->present(s.stage);
  for (auto _ : state) s.backend->present(s.stage);
}
BENCHMARK(BM_BusiestFrameUnchanged)->Unit(benchmark::kMillisecond);

// The same screen drawn whole, every pixel, as every frame was drawn before
// frames redrew only their changes.
static void BM_BusiestFrameWhole(benchmark::State& state) {
  BusyScreen s(Stores::inMemory);
  s.backend->present(s.stage);
  for (auto _ : state) {
    s.backend->redrawAll();
    s.backend->present(s.stage);
  }
}
BENCHMARK(BM_BusiestFrameWhole)->Unit(benchmark::kMillisecond);

namespace {

namespace fs = std::filesystem;

// How far LÖVE's picture of the list is from ours: filtering and the edges
// of rounded fills may differ a little, a wrong list shows as a large share.
void comparePictures(const fs::path& dir) {
  try {
    const auto ours = platform::Image::loadPng(dir / "ours.png", "ours");
    const auto theirs = platform::Image::loadPng(dir / "love.png", "love");
    if (ours->width() != theirs->width() || ours->height() != theirs->height()) {
      std::printf("LÖVE's canvas is %dx%d, ours %dx%d\n", theirs->width(), theirs->height(),
                  ours->width(), ours->height());
      return;
    }
    const auto& a = ours->rgba();
    const auto& b = theirs->rgba();
    long differing = 0;
    for (size_t i = 0; i < a.size(); i += 4) {
      int most = 0;
      for (size_t c = 0; c < 3; ++c) most = std::max(most, std::abs(int(a[i + c]) - int(b[i + c])));
      differing += most > 32;
    }
    std::printf(
        "LÖVE's canvas beside ours: %.2f %% of the pixels differ by more than 32 in a "
        "channel (ours.png and love.png in %s)\n",
        100.0 * double(differing) / double(a.size() / 4), dir.c_str());
  } catch (const std::exception& e) {
    std::printf("LÖVE's canvas not compared with ours: %s\n", e.what());
  }
}

// The busiest frame's draw list, as the headless renderer draws it, written
// beside this program with our picture of it, and drawn by LÖVE into a canvas
// under a display (a virtual one when there is none).
LoveCanvas loveOnTheBusiestList() {
  const fs::path dir = fs::read_symlink("/proc/self/exe").parent_path() / "love-frame";
  std::error_code ec;
  fs::remove_all(dir, ec);
  BusyScreen s(Stores::inMemory);
  s.backend->present(s.stage);
  LoveCanvas love;
  if (!s.backend->writeDrawList(dir / "list") || !s.backend->writePng(dir / "ours.png")) {
    love.why = "the draw list could not be written to " + dir.string();
    return love;
  }
  VirtualDisplay display;
  if (const auto why = display.open()) {
    love.why = *why;
    return love;
  }
  love = LoveCanvas::measure(dir / "list", 300, dir / "love.png");
  if (love.msPerFrame <= 0) return love;
  std::printf("LÖVE drew the list with %s: %s ms a frame in its three rounds\n",
              love.renderer.c_str(), love.rounds.c_str());
  comparePictures(dir);
  // For scale: the same on one rasteriser thread.
  const LoveCanvas one = LoveCanvas::measure(dir / "list", 30, {}, 1);
  if (one.msPerFrame > 0)
    std::printf("LÖVE's canvas on one rasteriser thread: %.3f ms a frame\n", one.msPerFrame);
  return love;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  GoalReporter report;
  benchmark::RunSpecifiedBenchmarks(&report);
  benchmark::Shutdown();
  const double frame = report.seconds("BM_BusiestFrameAfterATick/iterations:1000");
  const double unchanged = report.seconds("BM_BusiestFrameUnchanged");
  const double whole = report.seconds("BM_BusiestFrameWhole");
  if (frame >= 0) {
    const LoveCanvas love = loveOnTheBusiestList();
    std::string measured = figure(frame * 1e3, "ms", 3);
    if (whole > 0) measured += " (drawn whole " + figure(whole * 1e3, "ms", 3) + ")";
    const bool fast = frame * 1e3 <= 0.35;
    const bool half = love.msPerFrame > 0 && frame * 1e3 <= love.msPerFrame / 2;
    if (love.msPerFrame > 0) {
      measured += "; LÖVE's multi-threaded canvas " + figure(love.msPerFrame, "ms", 3) + ", ours " +
                  figure(frame * 1e3 / love.msPerFrame, "x", 2) + " of it (0.35 ms " +
                  (fast ? "met" : "missed") + ", 1/2 of LÖVE " + (half ? "met" : "missed") + ")";
    } else {
      measured += "; LÖVE's canvas not measured, that half not met: " + love.why;
    }
    printGoal("busiest expedition frame, headless", measured,
              "<= 0.35 ms, and <= 1/2 of LÖVE's multi-threaded canvas on the same list",
              fast && half);
  }
  if (unchanged >= 0 && whole > 0)
    printGoal("an unchanged frame / a full frame",
              figure(unchanged / whole, "", 4) + " (" + figure(unchanged * 1e6, "us", 1) + " / " +
                  figure(whole * 1e3, "ms", 3) + ")",
              "<= 0.05", unchanged / whole <= 0.05);
  return 0;
}
