#include "assembly/GameAssembly.h"

#include "app/AppScenes.h"
#include "app/MainRoot.h"
#include "castle/CastleScenes.h"
#include "expedition/ExpeditionScenes.h"
#include "ui/UiClasses.h"

Main::Scenes GameAssembly::addParts(platform::Library& library) {
  Main::Scenes scenes;
  registerUiClasses(library);
  AppScenes::addTo(library, scenes);
  CastleScenes::addTo(library, scenes);
  ExpeditionScenes::addTo(library, scenes);
  return scenes;
}

Main::Scenes GameAssembly::loadLibrary(platform::Library& library,
                                       const std::filesystem::path& assets,
                                       const std::filesystem::path& generated) {
  library.setAssetsRoot(assets);
  Main::Scenes scenes = addParts(library);
  library.load(assets / "library", generated / "art");
  return scenes;
}

Main& GameAssembly::addMain(platform::Stage& stage, platform::Library& library,
                            platform::SoundSystem& sound, Main::Settings settings) {
  return stage.addChild(std::make_unique<MainRoot>(stage, library, sound, std::move(settings)))
      ->main();
}
