/*
 * Registers the castle's classes and enters the functions that build the castle scene and store it
 * in its slot.
 */
#include "castle/CastleScenes.h"

#include "castle/GameScene.h"

void CastleScenes::addTo(platform::Library& library, Main::Scenes& scenes) {
  GameScene::registerClasses(library);
  scenes[Scene::kGame] = {
      [](const SceneArgs& a, Main& m) { return std::make_unique<GameScene>(a.sceneNo, m); },
      [](SceneSlots& slots, Scene* s) { slots.game = static_cast<GameScene*>(s); }};
}
