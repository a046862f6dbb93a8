#include "app/AppScenes.h"

#include "app/ED.h"
#include "app/StoryPlayer.h"
#include "app/TitleScene.h"

void AppScenes::addTo(platform::Library& library, Main::Scenes& scenes) {
  // The layouts the app makes by name, and the children it binds in them.
  library.requireSymbol("MasterFields");
  library.requireSymbol("Loading");
  library.requireSymbol("TitleScene");
  library.requireSymbol("OP", StoryPlayer::requiredChildren());
  library.requireSymbol("ED", ED::requiredChildren());
  scenes[Scene::kTitle] = {[](int no, Main& m) { return std::make_unique<TitleScene>(no, m); },
                           [](Main& m, Scene* s) { m.titleScene = static_cast<TitleScene*>(s); }};
}
