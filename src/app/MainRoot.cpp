/*
 * Builds Main around this container as its root, and destroys it before the base container goes.
 */
#include "app/MainRoot.h"

MainRoot::MainRoot(platform::Stage& stage, platform::Library& library, platform::SoundSystem& sound,
                   Main::Settings settings) {
  name = "main";
  main_ = std::make_unique<Main>(stage, library, sound, std::move(settings), *this);
}

MainRoot::~MainRoot() {
  main_.reset();
}
