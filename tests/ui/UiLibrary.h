#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/device/DeviceProfile.h"
#include "platform/library/Library.h"
#include "platform/stage/Stage.h"
#include "platform/time/Clock.h"
#include "ui/UiClasses.h"

// A stage on the manual clock with the real ui_*.json symbols and classes and
// the generated pictures.
class UiLibraryTest : public ::testing::Test {
 protected:
  UiLibraryTest() {
    registerUiClasses(lib);
    lib.setArtDir(std::string(ZEMO_GEN_ASSETS) + "/art");
    lib.loadFile(std::string(ZEMO_SOURCE_ASSETS) + "/library/ui_labels.json");
    lib.loadFile(std::string(ZEMO_SOURCE_ASSETS) + "/library/ui_effects.json");
    lib.validate();
  }

  // A new instance of the symbol as class T, added to the stage.
  template <typename T = platform::Clip>
  T* make(const std::string& symbol) {
    std::unique_ptr<T> obj = lib.createAs<T>(symbol);
    EXPECT_NE(obj, nullptr) << symbol << " is not made as the expected class";
    if (!obj) throw std::runtime_error("wrong class for " + symbol);
    return stage.addChild(std::move(obj));
  }

  void tick(int n = 1) {
    for (int i = 0; i < n; ++i) {
      clock.advance(1000.0 / 24);
      stage.tick();
    }
  }

  platform::ManualClock clock;
  platform::Stage stage{clock, platform::DeviceProfile::desktop()};
  platform::Library lib;
};
