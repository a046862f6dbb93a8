#include "expedition/ExpeditionScenes.h"

#include "expedition/BokenScene.h"

void ExpeditionScenes::addTo(platform::Library&, Main::Scenes& scenes) {
  scenes[Scene::kBoken] = {[](int no, Main& m) { return std::make_unique<BokenScene>(no, m); },
                           [](Main& m, Scene* s) { m.bokenScene = static_cast<BokenScene*>(s); }};
}
