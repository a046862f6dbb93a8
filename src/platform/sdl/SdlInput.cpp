/*
 * Turns SDL keyboard, controller and pointer events into calls on the stage's focus, one event at
 * a time through handle. Device notices fill and empty the pad table, and axis events look their
 * pad up there, so motion from a pad that was not opened is dropped. A true result means the event
 * is used up; pointer events give false even after they reach the focus.
 */
#include "platform/sdl/SdlInput.h"

#include "platform/log/Log.h"
#include "platform/sdl/InputNames.h"
#include "platform/stage/Stage.h"

namespace platform {

namespace {

// The stick counts as pushed past this and as let go below the lower mark,
// so a stick resting near the edge does not flicker.
constexpr int kStickOn = 16000;
constexpr int kStickOff = 8000;

}  // namespace

SdlInput::SdlInput() {
  started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!started_) logInfo("no game pads: ", SDL_GetError());
}

SdlInput::~SdlInput() {
  // Controllers are closed while the subsystem that owns them is still running.
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad.controller);
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool SdlInput::handle(Stage& stage, const SDL_Event& ev) {
  Focus& focus = stage.focus();
  switch (ev.type) {
    case SDL_KEYDOWN: {
      const KeyAction a =
          InputNames::forKeycode(ev.key.keysym.sym, (ev.key.keysym.mod & KMOD_SHIFT) != 0);
      if (a == KeyAction::None) return false;
      // A held arrow or Tab walks on; a held Return presses once.
      const bool walks = a == KeyAction::Next || a == KeyAction::Previous || a == KeyAction::Left ||
                         a == KeyAction::Right || a == KeyAction::Up || a == KeyAction::Down;
      if (!ev.key.repeat || walks) focus.act(a);
      return true;
    }
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_GameController* c = SDL_GameControllerOpen(ev.cdevice.which)) {
        // An added notice carries a device index, but removal and axis events carry the instance
        // id, so the table is keyed by the latter.
        const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
        if (pads_.count(id)) {
          // SDL counts opens of a controller, so this undoes the second one and the stored handle
          // stays valid.
          SDL_GameControllerClose(c);
        } else {
          pads_[id].controller = c;
          logInfo("game pad connected: ",
                  SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "(unnamed)");
        }
      } else {
        logInfo("game pad not opened: ", SDL_GetError());
      }
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (auto it = pads_.find(ev.cdevice.which); it != pads_.end()) {
        SDL_GameControllerClose(it->second.controller);
        pads_.erase(it);
        logInfo("game pad disconnected");
      }
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
      focus.act(InputNames::forPadButton(ev.cbutton.button));
      return true;
    case SDL_CONTROLLERAXISMOTION:
      if (auto it = pads_.find(ev.caxis.which); it != pads_.end()) {
        stick(stage, it->second, ev.caxis.axis, ev.caxis.value);
      }
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEWHEEL:
      focus.pointerUsed();
      return false;
    case SDL_MOUSEMOTION:
      if (ev.motion.xrel != 0 || ev.motion.yrel != 0) focus.pointerUsed();
      return false;
    case SDL_FINGERDOWN:
      focus.pointerUsed();
      return false;
    default:
      return false;
  }
}

void SdlInput::stick(Stage& stage, Pad& pad, int axis, int value) {
  if (axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY) return;
  int& state = axis == SDL_CONTROLLER_AXIS_LEFTX ? pad.stickX : pad.stickY;
  int next = state;
  // Between the two marks the old direction holds: 17000 gives 1, easing to 10000 keeps 1, and
  // 7000 gives 0.
  if (value >= kStickOn) next = 1;
  if (value <= -kStickOn) next = -1;
  if (value > -kStickOff && value < kStickOff) next = 0;
  // A held stick acts once; it must return to the centre or swing across before it acts again.
  if (next == state) return;
  state = next;
  if (next == 0) return;
  const bool x = axis == SDL_CONTROLLER_AXIS_LEFTX;
  stage.focus().act(x ? (next > 0 ? KeyAction::Right : KeyAction::Left)
                      : (next > 0 ? KeyAction::Down : KeyAction::Up));
}

}  // namespace platform
