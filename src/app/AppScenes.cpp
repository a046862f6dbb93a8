#include "app/AppScenes.h"

#include "app/ED.h"
#include "app/StoryPlayer.h"
#include "app/TitleScene.h"

void AppScenes::addTo(platform::Library& library, Main::Scenes& scenes) {
  // The layouts the app makes by name, and the children it binds in them.
  library.requireSymbol("MasterFields");
  library.requireSymbol("Loading");
  library.requireSymbol("TitleScene", TitleScene::requiredChildren());
  library.requireSymbol("OP", StoryPlayer::requiredChildren());
  library.requireSymbol("ED", ED::requiredChildren());
  scenes[Scene::kTitle] = {
      [](const SceneArgs& a, Main& m) { return std::make_unique<TitleScene>(a.sceneNo, m); },
      [](SceneSlots& slots, Scene* s) { slots.title = static_cast<TitleScene*>(s); }};
}
