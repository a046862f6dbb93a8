#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "common/GameRandom.h"
#include "data/GameTables.h"
#include "data/Main2.h"
#include "data/Pro.h"
#include "expedition/model/Expedition.h"
#include "state/ExpeditionSave.h"

// The game's real balance and master tables, built once.
inline const GameTables& expeditionTables() {
  static const GameTables tables =
      Main2::loadTables(std::filesystem::path(ZEMO_SOURCE_ASSETS) / "master");
  return tables;
}

// A hero as the castle screen registers it.
struct HeroSetup {
  int murabitoLv = 1;
  int soubiNo = 1;
  int soubiRank = 0;
};

// A new expedition's stores: `heroes` registered, with `now_stage` the
// newest level open.
inline ExpeditionRecord newParty(const std::vector<HeroSetup>& heroes, int now_stage = 1) {
  ExpeditionRecord s;
  s.purse.yushaNum = static_cast<int>(heroes.size());
  s.purse.now_stage = now_stage;
  for (std::size_t i = 0; i < heroes.size(); ++i) {
    HeroRecord& h = s.heroes[i + 1];
    h.murabitoNo = static_cast<int>(i) + 1;
    h.murabitoLv = heroes[i].murabitoLv;
    h.soubiNo = heroes[i].soubiNo;
    h.soubiRank = heroes[i].soubiRank;
  }
  return s;
}

// Stores of an expedition under way with every monster of every floor beaten
// and no items: a hero walks freely. `heroes` are on the expedition (stat 1)
// at the given floor and x.
struct Placed {
  int zemoNo = 1;
  int x = 255;
  int totalX = 1000;
  int stat = 1;
};
inline ExpeditionRecord emptyFloors(const std::vector<Placed>& placed, int level = 1,
                                    int now_stage = 1) {
  std::vector<HeroSetup> heroes(placed.size(), HeroSetup{});
  ExpeditionRecord s = newParty(heroes, now_stage);
  s.purse.bokenStat = 1;
  s.purse.selectStageNo = level;
  // Takings that already hold every beaten monster's gold.
  s.purse.kakutokuPoint = 5000000;
  const GameTables& t = expeditionTables();
  for (std::size_t i = 0; i < placed.size(); ++i) {
    HeroRecord& h = s.heroes[i + 1];
    h.stat = placed[i].stat;
    h.zemoNo = placed[i].zemoNo;
    h.x = placed[i].x;
    h.totalX = placed[i].totalX;
    h.hp_max = t.soubiHPArray[1][0] + t.murabitoHPArray[1];
    h.hp_now = placed[i].stat == 2 ? 0 : h.hp_max;
  }
  for (int f = 1; f <= 10; ++f) {
    for (int k = 1; k <= 3; ++k) s.floors[f].monsStat[k] = 1;
  }
  return s;
}

// One expedition driven tick by tick, with its events kept per tick.
class ExpeditionRun {
 public:
  // With `save`, what each call asks to be written reaches the stores as the
  // screen hands it over: straight after the call.
  explicit ExpeditionRun(std::uint32_t seed = 1, ExpeditionSave* save = nullptr)
      : random(seed),
        e(expeditionTables(), random,
          save != nullptr ? Expedition::withStores : Expedition::withoutStores),
        save(save) {}

  void build(const ExpeditionRecord& s, int level = 1, bool startNow = true) {
    keep(e.build(s, level));
    if (startNow && e.resumePromptShown()) keep(e.resumeOk());
  }
  void skipBanner() {
    for (int i = 0; i < Expedition::startBannerTicks; ++i) tick();
  }
  const std::vector<ExpeditionEvent>& tick() {
    const auto& ev = e.tick();
    keep(ev);
    return ev;
  }
  // Ticks until `done` holds (checked after each tick); the ticks taken, or -1.
  int until(const std::function<bool()>& done, int limit = 20000) {
    for (int n = 1; n <= limit; ++n) {
      tick();
      if (done()) return n;
    }
    return -1;
  }
  // Ticks until an event of `Kind` happens; the ticks taken, or -1.
  template <class Kind>
  int untilEvent(int limit = 20000) {
    for (int n = 1; n <= limit; ++n) {
      for (const ExpeditionEvent& ev : tick()) {
        if (ev.is<Kind>()) return n;
      }
    }
    return -1;
  }
  template <class Kind>
  int count() const {
    int n = 0;
    for (const ExpeditionEvent& ev : all) n += ev.is<Kind>() ? 1 : 0;
    return n;
  }
  // The writes of the call that returned `ev` go to the stores; `ev` comes back.
  const std::vector<ExpeditionEvent>& written(const std::vector<ExpeditionEvent>& ev) {
    if (save != nullptr) save->write(e.writes());
    return ev;
  }
  void keep(const std::vector<ExpeditionEvent>& ev) {
    written(ev);
    all.insert(all.end(), ev.begin(), ev.end());
  }

  GameRandom random;
  Expedition e;
  ExpeditionSave* save;
  std::vector<ExpeditionEvent> all;
};
