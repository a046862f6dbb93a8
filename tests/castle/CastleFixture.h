#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Main.h"
#include "assembly/ScriptRunner.h"
#include "castle/GameScene.h"
#include "castle/Murabito.h"
#include "harness/Harness.h"
#include "platform/display/TextField.h"
#include "state/SaveData.h"

// The castle screen entered from the title with a played save: the first-run
// defaults, the opening seen, the greeting confirmed, plus `save` on top.
struct CastleFixture {
  Harness h;
  GameScene* gs = nullptr;
  // The addresses the game asked the browser to open; no browser starts.
  std::vector<std::string> opened;

  static nlohmann::json playedSave(const nlohmann::json& save = nlohmann::json::object()) {
    nlohmann::json so = nlohmann::json::object();
    for (const auto& [k, v] : SaveData::firstRunDefaults()) so[k] = v;
    so["op"] = 1;
    so["firstFlg"] = 1;
    for (const auto& [k, v] : save.items()) so[k] = v;
    return so;
  }
  // Owned list from (design, rank) pairs, newest first.
  static nlohmann::json owned(const std::vector<std::pair<int, int>>& pieces) {
    nlohmann::json list = nlohmann::json::array();
    list.push_back({{"soubiNo", 0}, {"soubiRank", 0}});
    for (int k = 1; k <= Limits::shojiSoubiMax; ++k) {
      const bool filled = k <= static_cast<int>(pieces.size());
      list.push_back({{"soubiNo", filled ? pieces[k - 1].first : 0},
                      {"soubiRank", filled ? pieces[k - 1].second : 0}});
    }
    return list;
  }

  using Keys = std::initializer_list<std::pair<const std::string, nlohmann::json>>;
  explicit CastleFixture(Keys save = {}, const std::vector<nlohmann::json>& heroes = {},
                         const std::string& device = "desktop")
      : h(device) {
    nlohmann::json extra = nlohmann::json::object();
    for (const auto& [k, v] : save) extra[k] = v;
    h.browserLauncher = [this](const std::string& url) {
      opened.push_back(url);
      return true;
    };
    h.seedStore("zemo", playedSave(extra));
    for (size_t i = 0; i < heroes.size(); ++i) {
      h.seedStore(SaveData::yushaStoreName(static_cast<int>(i) + 1), heroes[i]);
    }
    h.start();
    h.settle();
    h.main().toGame(false);
    h.settle();
    gs = h.main().gameScene();
  }

  Main& m() { return h.main(); }
  Murabito& mura() { return *gs->murabito; }
  std::string msgText() {
    return static_cast<platform::TextField*>(gs->msg_mc->child("msg_txt"))->text();
  }
  // A text by dotted path whose first name may be anywhere under the screen
  // (hidden elements by their full path).
  std::string text(const std::string& path) {
    platform::DisplayObject* el = gs->find(path);
    if (!el) el = ScriptRunner::findPath(*gs, path);
    auto* t = dynamic_cast<platform::TextField*>(el);
    return t ? t->text() : "<missing " + path + ">";
  }
  int plays(const std::string& sound) { return static_cast<int>(h.sound().playsOf(sound).size()); }
  // Runs the day-start banner to its end.
  void passBanner() {
    h.tickUntil([this] { return gs->startFlg == 1; }, 200);
  }
  // Runs until the villager stands at the king and the king's greeting is up.
  void untilGreeting() {
    passBanner();
    h.tickUntil([this] { return gs->stat == 1; }, 1000);
    h.tick(10);
  }
};
