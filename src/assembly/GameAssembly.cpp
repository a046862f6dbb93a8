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
  // The classes are registered before load() reads the layouts.
  Main::Scenes scenes = addParts(library);
  library.load(assets / "library", generated / "art");
  return scenes;
}

void GameAssembly::nameFocusRoles(platform::Focus& focus) {
  using platform::FocusRole;
  // The controls a screen or popup opens on, the first shown one winning:
  // the OK of a prompt, setting out, the minister's message, a list's first
  // entry, the settings' first choice.
  focus.defaultOrder = {"ok_btn", "start_btn", "msg_mc", "list1", "btn1", "sound1"};
  for (const std::string& name : focus.defaultOrder) focus.roles[name] = FocusRole::Default;
  // The way back: the close button, the "no" of a prompt, the expedition's stop.
  for (const char* name : {"close_btn", "ng_btn", "stop_btn"}) focus.roles[name] = FocusRole::Back;
  focus.roles["item_btn1"] = FocusRole::Item1;
  focus.roles["item_btn2"] = FocusRole::Item2;
  focus.roles["speed_btn"] = FocusRole::Speed;
  focus.roles["list_all_d"] = FocusRole::Scroll;
}

Main& GameAssembly::addMain(platform::Stage& stage, platform::Library& library,
                            platform::SoundSystem& sound, Main::Settings settings) {
  nameFocusRoles(stage.focus());
  return stage.addChild(std::make_unique<MainRoot>(stage, library, sound, std::move(settings)))
      ->main();
}
