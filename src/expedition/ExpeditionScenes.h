#pragma once

#include "app/Main.h"

// The expedition folder's part of the assembled game: the expedition scene.
class ExpeditionScenes {
 public:
  static void addTo(platform::Library& library, Main::Scenes& scenes);
};
