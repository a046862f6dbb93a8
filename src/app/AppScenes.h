#pragma once

#include "app/Main.h"

// The app folder's part of the assembled game: the title scene.
class AppScenes {
 public:
  static void addTo(platform::Library& library, Main::Scenes& scenes);
};
