#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "app/Main.h"
#include "app/MainSound.h"
#include "assembly/GameAssembly.h"
#include "expedition/BokenScene.h"
#include "expedition/ListAllD.h"
#include "platform/library/Library.h"
#include "platform/log/Log.h"
#include "platform/sound/RecordingSound.h"
#include "platform/stage/Backend.h"
#include "platform/store/MemoryMedium.h"
#include "ui/DHidari.h"
#include "ui/DMigi.h"
#include "ui/Gani.h"

// Where the screen's stores live: memory images, as the other expedition
// benchmarks keep them, or the game's fsync'd files, written on the main
// thread or, as the game ships, on its writer thread.
enum class Stores { inMemory, onDisk, onDiskInBackground };

// The expedition screen of a strong party of four on level 1, resumed with
// one hero on each of floors 1 to 4 and run until all four fight and a pop-up
// number shows, built as the headless game builds itself.
struct BusyScreen {
  std::filesystem::path data;
  platform::ManualClock clock;
  platform::DeviceProfile device = platform::DeviceProfile::desktop();
  std::unique_ptr<platform::Backend> backend;
  platform::Stage stage{clock, device};
  platform::Library library;
  platform::RecordingSound sound;
  Main* main = nullptr;

  // Drawn headless, or in a window (then the process must have no headless
  // backend: SDL is set up once, for one or the other).
  explicit BusyScreen(Stores stores, bool window = false)
      : backend(window ? platform::Backend::window(device) : platform::Backend::headless(device)) {
    platform::Log::setConsoleLevel(platform::Log::Level::Error);
    data =
        std::filesystem::temp_directory_path() / ("zemo-bench-boken-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    platform::MemoryMedium::Images images;
    // An expedition under way, resumed: one hero at the start of each of
    // floors 1 to 4, each a few steps from its floor's first monster.
    images["zemo"] = nlohmann::json{{"op", 1},        {"firstFlg", 1},  {"ini", 1},
                                    {"day", 5},       {"yushaNum", 4},  {"now_stage", 1},
                                    {"shiroRank", 1}, {"bokenStat", 1}, {"selectStageNo", 1}}
                         .dump();
    for (int n = 1; n <= 4; ++n) {
      // Strong enough to live, weak enough to fight a while.
      images["zemoyusha" + std::to_string(n)] = nlohmann::json{
          {"murabitoNo", 3 + n},
          {"murabitoLv", 20},
          {"soubiNo", 6},
          {"soubiRank", 2},
          {"stat", 1},
          {"zemoNo", n},
          {"x", n % 2 == 1 ? 255 : -255},
          {"totalX", 600 * n},
          {"hp_max", 800},
          {"hp_now", 800}}.dump();
    }
    // The floor store as a start leaves it: every monster standing, no item
    // lying (an expedition under way always has one).
    nlohmann::json floors;
    for (int f = 1; f <= 10; ++f) {
      for (int k = 1; k <= 3; ++k) floors[std::to_string(f) + "-" + std::to_string(k) + "stat"] = 0;
    }
    images["zemostage"] = floors.dump();
    Main::Settings settings;
    settings.dataDir = data;
    if (stores == Stores::inMemory) {
      settings.storeMedium = std::make_shared<platform::MemoryMedium>(std::move(images));
    } else {
      for (const auto& [name, text] : images) std::ofstream(data / (name + ".json")) << text;
    }
    settings.writeInBackground = stores == Stores::onDiskInBackground;
    settings.seed = 11;
    settings.scenes = GameAssembly::loadLibrary(library, ZEMO_SOURCE_ASSETS,
                                                std::filesystem::path(ZEMO_GEN_ASSETS));
    main = &GameAssembly::addMain(stage, library, sound, std::move(settings));
    while (!main->titleScene() || main->switching()) tick();
    main->toBoken(1, false);
    while (!main->bokenScene() || main->switching()) tick();
    main->bokenScene()->_saikai_ok();
    for (int k = 0; k < 20000 && !(allFighting() && popUpShowing(stage)); ++k) tick();
  }
  ~BusyScreen() {
    stage.removeChildren();
    std::filesystem::remove_all(data);
  }
  void tick() {
    clock.advance(1000.0 / 24);
    stage.tick();
  }
  // Times each tick's frame as a player sees it, the tick itself untimed.
  void timeFramesAfterTicks(benchmark::State& state) {
    backend->present(stage);
    for (auto _ : state) {
      state.PauseTiming();
      tick();
      state.ResumeTiming();
      backend->present(stage);
    }
  }
  bool allFighting() const {
    const auto& e = main->bokenScene()->model();
    int fighting = 0;
    for (int n = 1; n <= 4; ++n) fighting += e.yusha(n).stat == 1 && e.yusha(n).monsVsFlg > 0;
    return fighting == 4;
  }
  // A damage or defeat number visible anywhere under `o`.
  static bool popUpShowing(const platform::DisplayObject& o) {
    if (!o.visible || !o.isContainer()) return false;
    if (dynamic_cast<const DMigi*>(&o) || dynamic_cast<const DHidari*>(&o) ||
        dynamic_cast<const Gani*>(&o))
      return true;
    for (const auto& child : static_cast<const platform::Container&>(o).children())
      if (popUpShowing(*child)) return true;
    return false;
  }
};
