#pragma once

#include <filesystem>
#include <memory>

#include "app/Main.h"
#include "platform/library/Library.h"
#include "platform/sound/SoundSystem.h"
#include "platform/stage/Stage.h"

// Puts the game together from what the platform gives it: every game folder
// adds its library classes and scene kinds, the library is loaded, and Main
// goes onto the stage. The window, the headless runner, the tests and the
// benchmarks all build the game through here.
class GameAssembly {
 public:
  // Every folder's library classes, and the scene kinds they add.
  static Main::Scenes addParts(platform::Library& library);
  // Adds every folder's parts, then loads the layouts and pictures.
  static Main::Scenes loadLibrary(platform::Library& library, const std::filesystem::path& assets,
                                  const std::filesystem::path& generated);
  // The roles the keyboard focus gives controls by their instance names.
  static void nameFocusRoles(platform::Focus& focus);
  // Main on the stage; `settings.scenes` must hold the scene kinds.
  static Main& addMain(platform::Stage& stage, platform::Library& library,
                       platform::SoundSystem& sound, Main::Settings settings);
};
