#include "expedition/ExpeditionScenes.h"

#include "expedition/BokenPop.h"
#include "expedition/BokenScene.h"
#include "expedition/DispYusha.h"
#include "expedition/KekkaPop.h"
#include "expedition/ListAllD.h"
#include "expedition/ListAllY.h"

void ExpeditionScenes::addTo(platform::Library& library, Main::Scenes& scenes) {
  library.registerClass<BokenPop>("BokenPop");
  library.registerClass<DispYusha>("DispYusha");
  library.registerClass<KekkaPop>("KekkaPop");
  library.registerClass<ListAllD>("ListAllD");
  library.registerClass<ListMenuD>("ListMenuD");
  library.registerClass<ListMenuDT>("ListMenuDT");
  library.registerClass<ListAllY>("ListAllY");
  library.registerClass<ListMenuY>("ListMenuY");
  library.requireSymbol("BokenScene");
  scenes[Scene::kBoken] = {
      [](const SceneArgs& a, Main& m) { return std::make_unique<BokenScene>(a, m); },
      [](SceneSlots& slots, Scene* s) { slots.boken = static_cast<BokenScene*>(s); }};
}
