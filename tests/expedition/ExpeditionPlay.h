#pragma once

#include <vector>

#include "ExpeditionFixture.h"
#include "ExpeditionStores.h"
#include "state/SaveData.h"

// What the crash and power-loss harnesses share: a party put on disk, and an
// expedition played to its end as a player who confirms everything would.

// A first run's save with `level` open at `speed` and the party in hero
// stores 1 onwards, every store on disk.
inline void prepareParty(ExpeditionStores& st, int level, int speed,
                         const std::vector<HeroSetup>& party) {
  SaveData::writeFirstRunDefaults(st.so());
  st.so().set("now_stage", level);
  st.so().set("boken_sokudo", speed);
  st.so().set("yushaNum", static_cast<int>(party.size()));
  for (std::size_t i = 0; i < party.size(); ++i) {
    platform::Store& y = st.yusha(static_cast<int>(i) + 1);
    y.set("murabitoNo", static_cast<int>(i) + 1);
    y.set("soubiNo", party[i].soubiNo);
    y.set("soubiRank", party[i].soubiRank);
    y.set("murabitoLv", party[i].murabitoLv);
    y.flush();
  }
  st.so().flush();
}

// Plays an expedition to its end, confirming the resume prompt and the
// treasure popup, its writes reaching the stores after each call; false when
// it does not end.
inline bool playToEnd(ExpeditionRun& run, std::vector<ExpeditionEvent>& events) {
  auto keep = [&](const std::vector<ExpeditionEvent>& ev) {
    events.insert(events.end(), ev.begin(), ev.end());
  };
  if (run.e.resumePromptShown()) keep(run.written(run.e.resumeOk()));
  for (int n = 0; n < 60000; ++n) {
    if (run.e.phase() == Expedition::ended || run.e.phase() == Expedition::toCastle) return true;
    keep(run.written(run.e.tick()));
    if (run.e.takaraStat() == 3) keep(run.written(run.e.treasureOk()));
  }
  return false;
}
