#include "platform/sdl/SdlInput.h"

#include <gtest/gtest.h>

#include "platform/display/Shape.h"
#include "platform/input/TouchInput.h"
#include "platform/sdl/SdlSystem.h"
#include "platform/stage/Stage.h"
#include "platform/time/Clock.h"

namespace platform {
namespace {

// Delivers every queued event to the input; how many of them it took.
int pump(SdlInput& input, Stage& stage) {
  SDL_PumpEvents();
  int taken = 0;
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) taken += input.handle(stage, ev);
  return taken;
}

}  // namespace

// A pad that appears while the game runs is opened from its notice and its A
// button presses the focused button; pulled out, it is closed and its later
// notices are ignored. A virtual pad stands in for the device.
TEST(SdlInputPads, PlugInPressAndPullOutWhileRunning) {
  SdlSystem::get(true);
  ManualClock clock;
  Stage stage(clock, DeviceProfile::desktop());
  auto* button = stage.addChild(std::make_unique<Shape>());
  button->name = "ok_btn";
  static_cast<Shape*>(button)->rect = {100, 100, 200, 80};
  int presses = 0;
  button::onRelease(*button, [&] { ++presses; });
  stage.focus().roles["ok_btn"] = FocusRole::Default;

  SdlInput input;
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = 6;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = "test pad";
  const int device = SDL_JoystickAttachVirtualEx(&desc);
  ASSERT_GE(device, 0) << SDL_GetError();
  EXPECT_GT(pump(input, stage), 0);
  SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
  ASSERT_NE(stick, nullptr) << "the pad was not opened on its notice";

  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
  SDL_JoystickUpdate();
  pump(input, stage);
  EXPECT_EQ(presses, 1);
  EXPECT_TRUE(stage.focus().shown());
  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 0);
  SDL_JoystickUpdate();
  pump(input, stage);
  EXPECT_EQ(presses, 1);

  ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0) << SDL_GetError();
  pump(input, stage);
  EXPECT_EQ(SDL_NumJoysticks(), 0);
}

}  // namespace platform
