#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/TitleScene.h"
#include "harness/Harness.h"

namespace {

// Scenes that write what happens to them into a log, standing in for the
// real screens so that every switch can be followed tick by tick.
std::vector<std::string> gLog;

class ProbeScene : public Scene {
 public:
  ProbeScene(int kind, int no, Main& m, std::function<void(Main&)> onBuild = {})
      : Scene(no, m), kind_(kind) {
    gLog.push_back(label() + " built");
    if (onBuild) onBuild(m);
  }
  ~ProbeScene() override { gLog.push_back(label() + " gone"); }
  int kind() const override { return kind_; }
  void _start() override { gLog.push_back(label() + " start"); }
  void _remove() override { gLog.push_back(label() + " remove"); }
  std::string label() const {
    return kind_ == kTitle ? "title" : kind_ == kGame ? "game" : "boken";
  }

 private:
  int kind_;
};

// Swaps the scene factories for probes while a test runs.
struct ProbeScenes {
  std::function<void(Main&)> onBokenBuild;
  Main::Scenes kinds;
  // The level each scene was built with, in order.
  std::vector<int> levels;
  ProbeScenes() {
    gLog.clear();
    for (int k : {Scene::kTitle, Scene::kGame, Scene::kBoken}) {
      kinds[k].build = [this, k](const SceneArgs& a, Main& m) {
        levels.push_back(a.level);
        return std::make_unique<ProbeScene>(k, a.sceneNo, m,
                                            k == Scene::kBoken ? onBokenBuild : nullptr);
      };
    }
  }
};

}  // namespace

TEST(MainSwitch, GateOpensOnTheFifthTickWithin250msAfterFrame10) {
  ProbeScenes probes;
  Harness h;
  h.scenes = probes.kinds;
  Main& m = h.start();
  EXPECT_EQ(gLog, std::vector<std::string>{});
  EXPECT_EQ(m.switcher().loading()->currentFrame(), 2);
  h.tick(8);  // frames 3..10: the title is built at frame 10 and held at 11
  EXPECT_EQ(gLog, std::vector<std::string>{"title built"});
  EXPECT_EQ(m.switcher().loading()->currentFrame(), 11);
  EXPECT_EQ(m.sceneInSlot(Scene::kTitle), m.switcher().targetScene());
  h.tick(4);
  EXPECT_EQ(gLog.size(), 1u);
  h.tick(1);  // fifth tick of the window that began at frame 10
  EXPECT_EQ(gLog, (std::vector<std::string>{"title built", "title start"}));
  EXPECT_FALSE(m.switching());
  h.tick(20);
  EXPECT_EQ(m.switcher().loading()->currentFrame(), m.switcher().loading()->totalFrames());
  EXPECT_FALSE(m.switcher().loading()->isPlaying());
}

TEST(MainSwitch, SlowDeviceKeepsTheTransitionOnFrame11AndKeepsRetrying) {
  ProbeScenes probes;
  Harness h;
  h.scenes = probes.kinds;
  Main& m = h.start();
  h.tick(100, 60);  // 5 ticks take 300 ms: never smooth enough
  EXPECT_EQ(gLog, std::vector<std::string>{"title built"});
  EXPECT_EQ(m.switcher().loading()->currentFrame(), 11);
  EXPECT_TRUE(m.switching());
  h.tick(5, 45);  // back to speed: the next full window opens the gate
  h.tick(5, 45);
  EXPECT_EQ(gLog.back(), "title start");
}

TEST(MainSwitch, RequestBeforeFrame10TakesTheOldSceneDownAfterASecondRemove) {
  ProbeScenes probes;
  Harness h;
  h.scenes = probes.kinds;
  Main& m = h.start();
  h.settle();
  gLog.clear();
  m.toGame(false);
  h.tick(4);
  m.toBoken(1, false);  // restarts the transition from frame 2
  h.tick();
  EXPECT_EQ(m.switcher().loading()->currentFrame(), 3);
  h.settle();
  EXPECT_EQ(gLog, (std::vector<std::string>{"title remove", "title remove", "title gone",
                                            "boken built", "boken start"}));
  EXPECT_EQ(m.sceneInSlot(Scene::kTitle), nullptr);
  EXPECT_EQ(m.sceneInSlot(Scene::kGame), nullptr);
  EXPECT_EQ(m.sceneInSlot(Scene::kBoken), m.switcher().targetScene());
}

TEST(MainSwitch, RequestAfterFrame10TakesTheNewSceneDownUnstarted) {
  ProbeScenes probes;
  Harness h;
  h.scenes = probes.kinds;
  Main& m = h.start();
  h.settle();
  gLog.clear();
  m.toGame(false);
  h.tick(9);  // built at frame 10, waiting at 11
  EXPECT_EQ(gLog, (std::vector<std::string>{"title remove", "title gone", "game built"}));
  m.toBoken(1, false);
  h.settle();
  EXPECT_EQ(gLog,
            (std::vector<std::string>{"title remove", "title gone", "game built", "game remove",
                                      "game gone", "boken built", "boken start"}));
}

TEST(MainSwitch, RequestMadeInsideASceneConstructorEndsWithThatSceneStarted) {
  ProbeScenes probes;
  probes.onBokenBuild = [](Main& m) { m.toGame(); };
  Harness h;
  h.scenes = probes.kinds;
  Main& m = h.start();
  h.settle();
  gLog.clear();
  m.toBoken(1, false);
  h.settle();
  EXPECT_EQ(gLog,
            (std::vector<std::string>{"title remove", "title gone", "boken built", "boken remove",
                                      "boken gone", "game built", "game start"}));
  EXPECT_EQ(m.sceneInSlot(Scene::kGame), m.switcher().targetScene());
  EXPECT_EQ(m.sceneInSlot(Scene::kBoken), nullptr);
  EXPECT_EQ(h.store("zemo").getInt("interAdCnt"), 1);  // the scene's own request counted
}

TEST(MainSwitch, CountedSwitchesRaiseTheInterstitialCounterAndFlush) {
  ProbeScenes probes;
  Harness h;
  h.scenes = probes.kinds;
  Main& m = h.start();
  h.settle();
  m.toGame();
  m.toGame(false);
  m.toGame();
  h.tick();  // written at the end of the tick
  platform::Store reread("zemo", h.dataDir());
  EXPECT_EQ(reread.getInt("interAdCnt"), 2);
}

// A request is only queued where it is made: the caller's scene stays up and
// wired until the tick's end (made during a tick) or the next tick's start
// (made between ticks), and the switch then runs as it always has. The
// level chosen travels with the request to the scene it builds.
TEST(MainSwitch, RequestIsTakenUpBetweenFramesWithItsLevel) {
  ProbeScenes probes;
  Harness h;
  h.scenes = probes.kinds;
  Main& m = h.start();
  h.settle();
  gLog.clear();
  const int frame = m.switcher().loading()->currentFrame();
  m.toBoken(7);
  EXPECT_TRUE(m.switching());
  EXPECT_EQ(m.switcher().targetKind(), Scene::kBoken);
  EXPECT_EQ(gLog, std::vector<std::string>{});  // the title is not taken down under its caller
  EXPECT_EQ(m.switcher().loading()->currentFrame(), frame);
  EXPECT_EQ(h.store("zemo").getInt("interAdCnt"), 0);
  h.tick();
  EXPECT_EQ(gLog, std::vector<std::string>{"title remove"});
  EXPECT_EQ(m.switcher().loading()->currentFrame(), 3);
  EXPECT_EQ(platform::Store("zemo", h.dataDir()).getInt("interAdCnt"), 1);
  h.settle();
  EXPECT_EQ(gLog,
            (std::vector<std::string>{"title remove", "title gone", "boken built", "boken start"}));
  EXPECT_EQ(probes.levels, (std::vector<int>{1, 7}));
}

// A request made inside a tick (a scene's loop) is taken up at that tick's
// end: after the caller has returned, but before the frame is drawn and
// before the stores are written, so that frame already shows the transition
// starting and the count is on disk.
TEST(MainSwitch, RequestMadeDuringATickIsTakenUpAtItsEnd) {
  ProbeScenes probes;
  Harness h;
  h.scenes = probes.kinds;
  Main& m = h.start();
  h.settle();
  gLog.clear();
  bool asked = false;
  const int key = h.stage().addTickListener([&] {
    if (asked) return;
    asked = true;
    m.toGame();
    gLog.push_back("asked");
  });
  h.tick();
  h.stage().removeTickListener(key);
  EXPECT_EQ(gLog, (std::vector<std::string>{"asked", "title remove"}));
  EXPECT_EQ(m.switcher().loading()->currentFrame(), 2);
  EXPECT_EQ(platform::Store("zemo", h.dataDir()).getInt("interAdCnt"), 1);
  h.settle();
  EXPECT_EQ(gLog.back(), "game start");
}
