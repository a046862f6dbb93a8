#include "app/AppScenes.h"

#include "app/TitleScene.h"

void AppScenes::addTo(platform::Library&, Main::Scenes& scenes) {
  scenes[Scene::kTitle] = {[](int no, Main& m) { return std::make_unique<TitleScene>(no, m); },
                           [](Main& m, Scene* s) { m.titleScene = static_cast<TitleScene*>(s); }};
}
