/*
 * Turns the name or code of a key or pad button into the focus action it asks for. The two name
 * lookups have SDL translate the text to a code and pass that to the matching code lookup, so
 * names and codes share one table for keys and one for buttons. Nothing is stored between calls,
 * so their order does not matter.
 */
#include "platform/sdl/InputNames.h"

#include <SDL.h>

namespace platform {

std::optional<KeyAction> InputNames::key(const std::string& name) {
  // The prefix is matched by exact case: "Shift+Tab" looks up "Tab" with shift set and gives
  // Previous, while "shift+Tab" goes to SDL whole and is no key name.
  constexpr std::string_view kShift = "Shift+";
  const bool shift = name.starts_with(kShift);
  const std::string bare = shift ? name.substr(kShift.size()) : name;
  // "Shift+" with nothing after it names no key, and neither does an empty name.
  if (bare.empty()) return std::nullopt;
  const SDL_Keycode code = SDL_GetKeyFromName(bare.c_str());
  if (code == SDLK_UNKNOWN) return std::nullopt;
  return forKeycode(code, shift);
}

std::optional<KeyAction> InputNames::padButton(const std::string& name) {
  const SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(name.c_str());
  if (b == SDL_CONTROLLER_BUTTON_INVALID) return std::nullopt;
  return forPadButton(b);
}

// Shift matters to Tab alone: "Shift+Left" still gives Left. A key SDL knows but the table lacks,
// such as "F1", gives None.
KeyAction InputNames::forKeycode(int keycode, bool shift) {
  switch (keycode) {
    case SDLK_TAB:
      return shift ? KeyAction::Previous : KeyAction::Next;
    case SDLK_LEFT:
      return KeyAction::Left;
    case SDLK_RIGHT:
      return KeyAction::Right;
    case SDLK_UP:
      return KeyAction::Up;
    case SDLK_DOWN:
      return KeyAction::Down;
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER:
    case SDLK_SPACE:
      return KeyAction::Press;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return KeyAction::Back;
    case SDLK_1:
    case SDLK_KP_1:
      return KeyAction::Item1;
    case SDLK_2:
    case SDLK_KP_2:
      return KeyAction::Item2;
    case SDLK_s:
      return KeyAction::Speed;
    case SDLK_PAGEUP:
      return KeyAction::PageUp;
    case SDLK_PAGEDOWN:
      return KeyAction::PageDown;
    case SDLK_HOME:
      return KeyAction::Home;
    case SDLK_END:
      return KeyAction::End;
    default:
      return KeyAction::None;
  }
}

// The shoulder buttons match Shift+Tab and Tab.
KeyAction InputNames::forPadButton(int button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return KeyAction::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return KeyAction::Right;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return KeyAction::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return KeyAction::Down;
    case SDL_CONTROLLER_BUTTON_A:
      return KeyAction::Press;
    case SDL_CONTROLLER_BUTTON_B:
      return KeyAction::Back;
    case SDL_CONTROLLER_BUTTON_X:
      return KeyAction::Item1;
    case SDL_CONTROLLER_BUTTON_Y:
      return KeyAction::Item2;
    case SDL_CONTROLLER_BUTTON_START:
      return KeyAction::Speed;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return KeyAction::Previous;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return KeyAction::Next;
    default:
      return KeyAction::None;
  }
}

}  // namespace platform
