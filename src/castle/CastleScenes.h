#pragma once

#include "app/Main.h"

// The castle folder's part of the assembled game: its classes in the library
// and the castle scene.
class CastleScenes {
 public:
  static void addTo(platform::Library& library, Main::Scenes& scenes);
};
