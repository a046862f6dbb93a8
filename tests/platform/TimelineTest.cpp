/*
 * Drives clips, the stage and timers by hand, with no real time involved: a test calls tick() or
 * moves a ManualClock and then compares a log of what ran. Frame scripts, timers and listeners
 * append to that log, so the comparisons check order as well as count. Clips advance by ticks,
 * while timers depend on the clock and fire only once it has reached their due time. The last test
 * compares each container's count of animating clips with a full walk of the tree.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/display/Clip.h"
#include "platform/stage/Stage.h"
#include "platform/time/Clock.h"

using namespace platform;

namespace {

std::shared_ptr<Timeline> frames(int n) {
  auto t = std::make_shared<Timeline>();
  t->totalFrames = n;
  return t;
}

// A clip on a stage whose frame scripts write "f<frame>" to a log.
struct Fixture {
  // The stage is built from the clock, so the clock must be declared before it.
  ManualClock clock;
  Stage stage{clock, DeviceProfile::desktop()};
  std::vector<std::string> log;

  Clip* add(std::shared_ptr<Timeline> t) {
    // The stage owns the clip, and the raw pointer is good only while the clip exists.
    auto* c = stage.addChild(std::make_unique<Clip>(t));
    for (int f = 1; f <= t->totalFrames; ++f)
      c->addFrameScript(f, [this, f] { log.push_back("f" + std::to_string(f)); });
    return c;
  }
  void ticks(int n) {
    for (int i = 0; i < n; ++i) stage.tick();
  }
};

}  // namespace

TEST(Timeline, PlayingClipAdvancesOneFramePerTickAndWrapsToFrameOne) {
  Fixture fx;
  Clip* c = fx.add(frames(3));
  fx.ticks(4);
  // A clip starts on frame 1 without running that frame's script here, so the first entry is f2.
  // Four ticks then go 2, 3, 1, 2.
  EXPECT_EQ(fx.log, (std::vector<std::string>{"f2", "f3", "f1", "f2"}));
  EXPECT_EQ(c->currentFrame(), 2);
}

TEST(Timeline, StopActionHoldsTheFrameAndGotoRunsTheEnteredFrame) {
  Fixture fx;
  auto t = frames(5);
  // Actions are indexed by frame number counted from 1, so this stops the clip on entering frame
  // 3. The frame's own script still runs, which is why f3 is in the log although the last three
  // ticks add nothing.
  t->actions[3].push_back(FrameAction::of(FrameAction::Kind::Stop));
  Clip* c = fx.add(t);
  fx.ticks(6);
  EXPECT_EQ(c->currentFrame(), 3);
  EXPECT_FALSE(c->isPlaying());
  EXPECT_EQ(fx.log, (std::vector<std::string>{"f2", "f3"}));

  // A goto runs the entered frame's script before it returns, with no tick needed.
  c->gotoAndStop(5);
  EXPECT_EQ(fx.log.back(), "f5");
  c->gotoAndPlay(1);
  fx.ticks(1);
  // gotoAndPlay(1) logs f1 at once, and the single tick then moves on to f2.
  EXPECT_EQ(fx.log, (std::vector<std::string>{"f2", "f3", "f5", "f1", "f2"}));
  // Going to the frame already shown does not run it again.
  c->gotoAndStop(2);
  EXPECT_EQ(fx.log.size(), 5u);
}

TEST(Timeline, ScriptThatRedirectsItsClipEntersTheTargetFrameAtOnce) {
  Fixture fx;
  Clip* c = fx.add(frames(6));
  // This takes the place of the fixture's script for frame 2; were both kept, f2 would be logged
  // twice.
  c->addFrameScript(2, [&] {
    fx.log.push_back("f2");
    c->gotoAndStop(5);
  });
  fx.ticks(4);
  EXPECT_EQ(fx.log, (std::vector<std::string>{"f2", "f5"}));
  EXPECT_EQ(c->currentFrame(), 5);
}

TEST(Timeline, JumpCausedByAnActionSkipsTheRestOfTheFrame) {
  // Frame 2 plays a child whose frame-2 script sends the parent to frame 4:
  // the parent's later action and its own frame-2 script must not run.
  Fixture fx;
  auto t = frames(4);
  // PlayChild finds the child by its name and sends it to frame 2, which runs the script that
  // moves the parent in the middle of the parent's own action list.
  t->actions[2] = {FrameAction::of(FrameAction::Kind::PlayChild, "kid", 2),
                   FrameAction::of(FrameAction::Kind::Hide)};
  Clip* parent = fx.add(t);
  auto* kid = parent->addChild(std::make_unique<Clip>(frames(3)));
  kid->name = "kid";
  // Stopped, so that only the parent's action can bring the kid to frame 2.
  kid->stop();
  kid->addFrameScript(2, [&] { parent->gotoAndStop(4); });
  parent->addFrameScript(2, [&] { fx.log.push_back("parent f2"); });
  fx.ticks(1);
  EXPECT_EQ(parent->currentFrame(), 4);
  // Still visible, because the Hide action after PlayChild was skipped.
  EXPECT_TRUE(parent->visible);
  EXPECT_EQ(fx.log, (std::vector<std::string>{"f4"}));
}

TEST(Timeline, FrameOneScriptRunsAtCreationSoSelfHidingClipsStartHidden) {
  auto t = frames(3);
  t->actions[1] = {FrameAction::of(FrameAction::Kind::Stop),
                   FrameAction::of(FrameAction::Kind::Hide)};
  Clip c(t);
  // This clip is on no stage, so the test enters frame 1 and advances by hand.
  c.enterCurrentFrame();
  EXPECT_FALSE(c.visible);
  EXPECT_FALSE(c.isPlaying());
  c.visible = true;
  // Playing resumes at 2; the two advances go to 3 and then back to 1.
  c.gotoAndPlay(2);
  c.advance();
  c.advance();  // wraps to 1: stops and hides itself again
  EXPECT_EQ(c.currentFrame(), 1);
  EXPECT_FALSE(c.visible);
  EXPECT_FALSE(c.isPlaying());
}

TEST(Timeline, LooksAndTweensPlaceChildrenPerFrame) {
  ManualClock clock;
  Stage stage{clock, DeviceProfile::desktop()};
  auto t = frames(5);
  // The pair is the first and last frame on which the child shows, both included, so it is visible
  // on frame 2 alone.
  PlacementTrack look2{"look2", {{2, 2}}, {}};
  PlacementTrack mover{"mover", {}, {}};
  PlacementKey k1;
  k1.frame = 1;
  k1.x = 0;
  k1.alpha = 1;
  PlacementKey k5;
  k5.frame = 5;
  k5.x = 100;
  k5.alpha = 0;
  // Values between two keys are interpolated linearly. Frame 3 lies (3 - 1) / (5 - 1) = 0.5 of the
  // way, which gives x = 50 and alpha = 0.5.
  mover.keys = {k1, k5};
  t->tracks = {look2, mover};
  auto clip = std::make_unique<Clip>(t);
  auto* a = clip->addChild(std::make_unique<Container>());
  // Tracks find their children by name, so the names must be set before the frame is entered.
  a->name = "look2";
  auto* m = clip->addChild(std::make_unique<Container>());
  m->name = "mover";
  clip->enterCurrentFrame();
  Clip* c = stage.addChild(std::move(clip));
  EXPECT_FALSE(a->visible);
  EXPECT_DOUBLE_EQ(m->x, 0);
  stage.tick();
  EXPECT_TRUE(a->visible);
  stage.tick();  // frame 3: halfway
  EXPECT_FALSE(a->visible);
  EXPECT_DOUBLE_EQ(m->x, 50);
  EXPECT_DOUBLE_EQ(m->alpha, 0.5);
  c->gotoAndStop(5);
  EXPECT_DOUBLE_EQ(m->x, 100);
}

TEST(Timeline, ClipsRemovedByAScriptDuringTheTickAreNotAdvanced) {
  Fixture fx;
  Clip* first = fx.add(frames(3));
  Clip* second = fx.add(frames(3));
  // The stage hands ownership back from removeChild, and as nobody keeps it, second is destroyed
  // in the middle of the tick. The tick must not touch it afterwards, and neither may the test.
  first->addFrameScript(2, [&] { fx.stage.removeChild(second); });
  fx.ticks(1);
  EXPECT_EQ(fx.stage.numChildren(), 1);
  EXPECT_EQ(fx.stage.childAt(0), first);
}

TEST(Stage, TickOrderIsTimersThenClipsThenListeners) {
  Fixture fx;
  Clip* c = fx.add(frames(2));
  c->addFrameScript(2, [&] { fx.log.push_back("clip"); });
  fx.stage.timers().setTimeout(10, [&] { fx.log.push_back("timer"); });
  fx.stage.addTickListener([&] { fx.log.push_back("listener"); });
  // 20 is past the timer's 10, so the timer is due at the next tick.
  fx.clock.advance(20);
  fx.ticks(1);
  EXPECT_EQ(fx.log, (std::vector<std::string>{"timer", "clip", "listener"}));

  // Frame rate 0: nothing happens at all.
  fx.log.clear();
  fx.stage.setFrameRate(0);
  fx.ticks(3);
  EXPECT_TRUE(fx.log.empty());
}

TEST(Stage, TickListenerRemovedDuringTheTickDoesNotRunAndAddedOneWaits) {
  Fixture fx;
  int b = 0, late = 0;
  int keyB = 0;
  fx.stage.addTickListener([&] {
    // keyB is captured by reference because it gets its value only after this listener has been
    // added.
    fx.stage.removeTickListener(keyB);
    fx.stage.addTickListener([&] { ++late; });
  });
  keyB = fx.stage.addTickListener([&] { ++b; });
  fx.ticks(1);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(late, 0);
  fx.ticks(1);
  // The second tick runs the listener added in the first. It also adds another one, which has to
  // wait in turn, so the count is 1 and not 2.
  EXPECT_EQ(late, 1);
}

TEST(Timers, OneShotAndRepeatingAgainstTheManualClock) {
  ManualClock clock;
  Timers timers(clock);
  std::vector<std::string> log;
  timers.setTimeout(100, [&] { log.push_back("once"); });
  const int rep = timers.setInterval(40, [&] { log.push_back("rep"); });
  clock.advance(39);
  timers.fireDue();
  EXPECT_TRUE(log.empty());
  clock.advance(1);
  timers.fireDue();
  clock.advance(40);
  timers.fireDue();
  clock.advance(20);
  timers.fireDue();
  // The interval fires at 40 and 80 and the one-shot at 100; the interval would next be due at
  // 120.
  EXPECT_EQ(log, (std::vector<std::string>{"rep", "rep", "once"}));
  timers.cancel(rep);
  clock.advance(1000);
  timers.fireDue();
  EXPECT_EQ(log.size(), 3u);
  EXPECT_FALSE(timers.active(rep));
}

namespace {

// The animating clips under `c`, counted the slow way; every container's own
// count must agree.
int countAnimating(Container& c) {
  int n = 0;
  for (const auto& child : c.children()) {
    if (!child->isContainer()) continue;
    Clip* clip = child->asClip();
    if (clip && clip->isPlaying() && clip->totalFrames() > 1) ++n;
    n += countAnimating(static_cast<Container&>(*child));
  }
  EXPECT_EQ(c.animatingClips(), n) << "container " << c.name;
  return n;
}

}  // namespace

// The tick walks only into subtrees that hold animating clips, so those counts
// must follow every start, stop, timeline swap and re-parenting, and the clips
// must still advance in tree order.
TEST(Stage, NestedClipsAdvanceInTreeOrderThroughStopsSwapsAndReparenting) {
  Fixture fx;
  std::vector<std::string> log;
  auto clip = [&](Container& into, const std::string& name, int n, bool playing) {
    auto* c = into.addChild(std::make_unique<Clip>(frames(n)));
    c->name = name;
    // Frame 1 gets no script, so a clip that wraps to it leaves no entry in the log.
    for (int f = 2; f <= 5; ++f)  // also for frames a later timeline brings
      c->addFrameScript(f, [&log, name, f] { log.push_back(name + std::to_string(f)); });
    if (!playing) c->stop();
    return c;
  };
  Clip* a = clip(fx.stage, "a", 1, false);
  Clip* b = clip(*a, "b", 3, true);
  Clip* c = clip(*b, "c", 2, true);
  auto* d = fx.stage.addChild(std::make_unique<Container>());
  Clip* e = clip(*d, "e", 4, false);
  Clip* f = clip(fx.stage, "f", 1, true);

  // Each step pairs a change with the log expected from the one tick after it. Steps build on each
  // other, so their order matters. In the second step, for example, b goes from 2 to 3, c wraps
  // from 2 to 1 without an entry, and e, just started, reaches 2: b3, e2.
  const std::vector<std::pair<std::function<void()>, std::vector<std::string>>> steps = {
      {[] {}, {"b2", "c2"}},
      {[&] { e->play(); }, {"b3", "e2"}},
      {[&] {
         // Stopped and started again while off the stage, then brought back
         // below c.
         auto owned = fx.stage.removeChild(d);
         // The subtree's count changes while it has no parent, so the new ancestors must take over
         // the count as it stands when it is added.
         e->stop();
         e->play();
         c->addChild(std::move(owned));
       },
       {"c2", "e3"}},
      {[&] { b->stop(); }, {"e4"}},
      {[&] {
         // b is playing again but now has a single frame, and c is held on 1. Only e moves, from 4
         // to 1, so nothing is logged.
         b->play();
         b->setTimeline(frames(1));
         c->gotoAndStop(1);
       },
       {}},
      {[&] { f->addChild(e); }, {"e2"}},
      {[&] {
         c->setTimeline(frames(5));
         c->play();
         e->gotoAndStop(2);
         // Moves the stopped e from 2 to 3 at once, so the later play() continues with e4.
         e->nextFrame();
         f->setTimeline(frames(3));
       },
       {"c2", "f2"}},
      {[&] { e->play(); }, {"c3", "f3", "e4"}},
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    steps[i].first();
    countAnimating(fx.stage);
    // A change may itself run frame scripts, as nextFrame() does; clearing here leaves only what
    // the tick logs.
    log.clear();
    fx.ticks(1);
    EXPECT_EQ(log, steps[i].second) << "step " << i;
  }
}
