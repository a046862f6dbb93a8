#pragma once

#include <SDL.h>

#include <map>

namespace platform {

class Stage;

// The window's keyboard and game pads, turned into focus actions. Pads go
// through SDL's game controller layer with its built-in mapping database
// (and SDL_GAMECONTROLLERCONFIG for others); a pad plugged in or pulled out
// while the game runs is opened or closed as its notice arrives, quietly.
// Any mouse use hides the focus ring again.
class SdlInput {
 public:
  SdlInput();
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  // True when the event was keyboard, pad or mouse input it dealt with
  // (mouse events are still the caller's to deliver as touches).
  bool handle(Stage& stage, const SDL_Event& ev);

 private:
  struct Pad {
    SDL_GameController* controller = nullptr;
    // The left stick's direction per axis: -1, 0 or 1.
    int stickX = 0, stickY = 0;
  };
  void stick(Stage& stage, Pad& pad, int axis, int value);
  bool started_ = false;
  std::map<SDL_JoystickID, Pad> pads_;
};

}  // namespace platform
