#include "expedition/ExpeditionScenes.h"

#include "expedition/BokenPop.h"
#include "expedition/BokenScene.h"

void ExpeditionScenes::addTo(platform::Library& library, Main::Scenes& scenes) {
  library.registerClass<BokenPop>("BokenPop");
  scenes[Scene::kBoken] = {[](int no, Main& m) { return std::make_unique<BokenScene>(no, m); },
                           [](Main& m, Scene* s) { m.bokenScene = static_cast<BokenScene*>(s); }};
}
