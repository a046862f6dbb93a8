/*
 * Times stage ticks over a fixed tree, with no backend and so no drawing. The tree is built once
 * before the timed loop; each iteration then moves a hand-driven clock on by one frame and ticks
 * the stage, so the same tree carries over from one iteration to the next.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/display/Clip.h"
#include "platform/display/Shape.h"
#include "platform/stage/Stage.h"
#include "platform/time/Clock.h"

using namespace platform;

// One tick of a tree of 1,000 elements, 100 of them playing clips whose
// children move and fade by per-frame placement.
static void BM_TickTree(benchmark::State& state) {
  ManualClock clock;
  Stage stage(clock, DeviceProfile::desktop());
  // One timeline is shared by all 100 clips; its track names match the names given to their
  // children below.
  auto timeline = std::make_shared<Timeline>();
  timeline->totalFrames = 24;
  PlacementTrack track{"mover", {}, {}};
  PlacementKey a;
  a.frame = 1;
  a.x = 0;
  a.alpha = 1;
  PlacementKey b;
  b.frame = 24;
  b.x = 100;
  b.alpha = 0;
  track.keys = {a, b};
  PlacementTrack look{"look", {{5, 12}}, {}};
  timeline->tracks = {track, look};
  // Counts the stage itself as 1. Each row adds 1 + 10 * 9 = 91, so the ten rows bring it to 911.
  int elements = 1;
  for (int row = 0; row < 10; ++row) {
    auto* rowC = stage.addChild(std::make_unique<Container>());
    ++elements;
    for (int i = 0; i < 10; ++i) {
      auto* clip = rowC->addChild(std::make_unique<Clip>(timeline));
      auto* mover = clip->addChild(std::make_unique<Shape>(Rect{0, 0, 10, 10}, 0xff0000));
      mover->name = "mover";
      auto* lookS = clip->addChild(std::make_unique<Shape>(Rect{0, 0, 10, 10}, 0x00ff00));
      lookS->name = "look";
      elements += 3;
      // Still decoration under each clip, as layouts have.
      auto* deco = clip->addChild(std::make_unique<Container>());
      ++elements;
      for (int k = 0; k < 5; ++k) {
        deco->addChild(std::make_unique<Shape>(Rect{0, 0, 4, 4}, 0x0000ff));
        ++elements;
      }
    }
  }
  // Plain shapes outside the clips supply the remaining 89.
  while (elements < 1000) {
    stage.addChild(std::make_unique<Shape>(Rect{0, 0, 2, 2}, 0));
    ++elements;
  }
  int listener = 0;
  stage.addTickListener([&] { ++listener; });
  for (auto _ : state) {
    // One frame at 24 a second, about 41.7 ms.
    clock.advance(1000.0 / 24);
    stage.tick();
  }
  state.counters["elements"] = elements;
  benchmark::DoNotOptimize(listener);
}
BENCHMARK(BM_TickTree)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
