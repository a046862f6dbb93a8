#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "app/Scene.h"
#include "platform/display/Clip.h"
#include "platform/display/Container.h"
#include "platform/stage/Stage.h"

class Main;
class TitleScene;
class GameScene;
class BokenScene;

// The live scene of each kind under its own class, as each kind's bind keeps it.
struct SceneSlots {
  TitleScene* title = nullptr;
  GameScene* game = nullptr;
  BokenScene* boken = nullptr;
};

// Switches scenes behind the transition clip. A request is queued; the queue
// is taken up at the end of the tick it was made in, or first thing in the
// next tick (before the clips advance) when it was made between ticks, so the
// caller's scene is never taken down under it. Taking one up takes the old
// scene down (_remove), starts the transition and waits for its frame 10;
// there the old scene is destroyed and the new one built, and the gate opens
// once five ticks have run within a quarter of a second. A scene that asks
// for another while it is being built goes down unstarted, and the switch
// goes on to the one it asked for.
class SceneSwitcher {
 public:
  // How a scene kind is built, and how its typed pointer follows the slot.
  struct Kind {
    std::function<std::unique_ptr<Scene>(const SceneArgs& args, Main& main)> build;
    std::function<void(SceneSlots& slots, Scene* scene)> bind;
  };
  using Kinds = std::map<int, Kind>;

  // What a switch asks of the rest of the game.
  struct Hooks {
    // A counted switch was taken up.
    std::function<void()> counted;
    // A switch was taken up and the old scene is going.
    std::function<void()> leaving;
    // The gate would open: true keeps it shut for this tick.
    std::function<bool()> holdGate;
    // The gate opened onto this scene, just before it starts.
    std::function<void(Scene& scene)> opening;
  };

  SceneSwitcher(platform::Stage& stage, platform::Container& root, Main& main, Kinds kinds,
                Hooks hooks);
  ~SceneSwitcher();
  SceneSwitcher(const SceneSwitcher&) = delete;
  SceneSwitcher& operator=(const SceneSwitcher&) = delete;

  // The transition clip, made once the library can make it, on the root.
  void addLoading(std::unique_ptr<platform::Clip> clip);
  platform::Clip* loading() const { return loading_; }

  // Queues a switch to a scene kind; `counted` counts it towards the next
  // interstitial.
  void request(int kind, SceneArgs args, bool counted);
  // Takes up every queued request now. Runs at the points named above, and
  // where the game itself stands between ticks (start-up, lifecycle notices).
  void applyPending();

  // The kind being switched to or shown: the last request's, even queued.
  int targetKind() const { return pending_.empty() ? targetClass_ : pending_.back().kind; }
  Scene* targetScene() const { return targetScene_; }
  // The live scene of a kind, whatever its class.
  Scene* sceneInSlot(int kind) const { return kind >= 1 && kind <= 3 ? slots_[kind] : nullptr; }
  const SceneSlots& typed() const { return typed_; }
  // True while a request waits or the gate is still shut.
  bool switching() const { return !pending_.empty() || gateKey_ != 0; }
  // The frame rate a switch runs at, and the one the app comes back to.
  int fps() const { return fps_; }
  void setFps(int fps) { fps_ = fps; }

 private:
  struct Request {
    int kind;
    SceneArgs args;
    bool counted;
    // When it was made: the gate's first quarter-second counts from there.
    std::int64_t atMs;
  };
  void takeUp(const Request& r);
  void gateTick();
  // False when the new scene asked for another switch while being built.
  bool replaceScene();
  void openGate();
  void setSlot(int kind, Scene* scene);
  void clearSlotHolding(Scene* scene);

  platform::Stage& stage_;
  platform::Container& root_;
  Main& main_;
  Kinds kinds_;
  Hooks hooks_;
  platform::Clip* loading_ = nullptr;
  std::vector<Request> pending_;
  int nextTickTimer_ = 0;
  // Dropped with the switcher, so that work posted for it finds it gone.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  bool posted_ = false;

  int targetClass_ = 0;
  SceneArgs targetArgs_;
  Scene* targetScene_ = nullptr;
  Scene* beforeScene_ = nullptr;
  std::array<Scene*, 4> slots_{};
  SceneSlots typed_;
  int fps_ = 24;
  int fpsCnt_ = 0;
  std::int64_t fpsCheckTime_ = 0;
  int gateKey_ = 0;
  bool building_ = false;
};
