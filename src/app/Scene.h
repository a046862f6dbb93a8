#pragma once

#include "platform/display/Container.h"

class Main;

// What a scene is built with, given with its request.
struct SceneArgs {
  int sceneNo = 1;
  // The level an expedition sets out for (a resumed one keeps its own).
  int level = 1;
};

// The scene contract: the constructor (scene number, Main) builds the whole
// screen and starts no per-tick work; _start() starts the loop, touches, music
// and ads once the switcher's gate opens; _remove() stops all of that. _remove()
// may come on a scene that never started, and may come twice.
class Scene : public platform::Container {
 public:
  // Scene kinds, as the switcher's requests name them.
  static constexpr int kTitle = 1;
  static constexpr int kGame = 2;
  static constexpr int kBoken = 3;

  Scene(int sceneNo, Main& main) : sceneNo(sceneNo), main(main) {}
  virtual int kind() const = 0;
  virtual void _start() = 0;
  virtual void _remove() = 0;
  // The game state changed from outside the scene (a reward paid while it was
  // up): it repaints what shows that state.
  virtual void stateChanged() {}
  // The app went to the background: a finger that was down is gone, so
  // whatever it held lets go.
  virtual void _deactivate() {}

  int sceneNo;
  Main& main;
};
