#pragma once

#include <memory>

#include "app/Main.h"
#include "platform/display/Container.h"

// The game's root container under the stage, named "main": the scenes, the
// transition clip and the advert overlays are its children. It owns Main,
// which goes before them, so that no child outlives the parts it was given.
class MainRoot : public platform::Container {
 public:
  MainRoot(platform::Stage& stage, platform::Library& library, platform::SoundSystem& sound,
           Main::Settings settings);
  ~MainRoot() override;

  Main& main() { return *main_; }

 private:
  std::unique_ptr<Main> main_;
};
