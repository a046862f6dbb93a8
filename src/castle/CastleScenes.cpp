/*
 * Registers the castle's classes and enters the scene's factory and its typed pointer setter under
 * Scene::kGame.
 */
#include "castle/CastleScenes.h"

#include "castle/GameScene.h"

void CastleScenes::addTo(platform::Library& library, Main::Scenes& scenes) {
  GameScene::registerClasses(library);
  scenes[Scene::kGame] = {[](int no, Main& m) { return std::make_unique<GameScene>(no, m); },
                          [](Main& m, Scene* s) { m.gameScene = static_cast<GameScene*>(s); }};
}
