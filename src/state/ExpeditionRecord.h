#pragma once

#include <array>

// The expedition's records as the stores hold them: what is won and spent in
// the save store "zemo", a hero store "zemoyusha1" to "zemoyusha4", and the
// floor store "zemostage". Absent keys read 0.

// The save store's keys an expedition reads and writes.
struct PurseRecord {
  int point = 0;
  std::array<int, 4> ishi{};  // 1 bronze, 2 silver, 3 gold
  std::array<int, 3> item{};  // 1 healing, 2 strengthening
  int kakutokuPoint = 0;
  std::array<int, 4> kakutokuIshi{};
  std::array<int, 3> kakutokuItem{};
  int now_stage = 1;
  int allClear = 0;
  int clearPopDisp = 0;
  std::array<int, 11> takara{};  // levels 1 to 9
  int day = 5;
  int yushaNum = 0;
  int bokenStat = 0;
  int selectStageNo = 0;
  int boken_sokudo = 0;

  bool operator==(const PurseRecord&) const = default;
};

// A hero store: the villager and equipment the castle registered, and where
// the hero stands on an expedition under way.
struct HeroRecord {
  int stat = 0;
  int murabitoNo = 0, murabitoLv = 0, soubiNo = 0, soubiRank = 0;
  int zemoNo = 0, x = 0, totalX = 0, hp_max = 0, hp_now = 0;
  std::array<int, 4> monsFlg{};
  int monsVsFlg = 0, moveDotti = 0, doPing = 0, mons_hp_now = 0;

  bool operator==(const HeroRecord&) const = default;
};

// One floor's keys of the floor store: item places 1 to 4 (the fourth holds
// the treasure on the last floor of the newest level), monsters 1 to 3.
struct FloorRecord {
  std::array<int, 5> itemNo{}, itemStat{};
  std::array<int, 4> monsStat{}, monsHp{};

  bool operator==(const FloorRecord&) const = default;
};

using FloorRecords = std::array<FloorRecord, 11>;  // floors 1 to 10

// Everything an expedition reads when it is built.
struct ExpeditionRecord {
  PurseRecord purse;
  std::array<HeroRecord, 5> heroes{};  // slots 1 to 4
  FloorRecords floors{};
  // False when the stores of an expedition under way were read and found
  // not to belong together (see ExpeditionCheck).
  bool storesAgree = true;
};
