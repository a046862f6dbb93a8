#pragma once

#include <variant>
#include <vector>

#include "state/ExpeditionRecord.h"

// One write an expedition asks for, with the records as they stood when it
// asked. Each reaches its store at once (a flush when anything changed).
struct SaveWrite {
  PurseRecord purse;
};
struct HeroWrite {
  int slot = 0;
  HeroRecord hero;
};
struct FloorsWrite {
  FloorRecords floors;
};
// The end of an expedition, or a screen left with no party: the purse in one
// write, then the hero and floor stores emptied.
struct EndWrite {
  PurseRecord purse;
};

using ExpeditionWrite = std::variant<SaveWrite, HeroWrite, FloorsWrite, EndWrite>;

// The writes of one tick or command, in the order they were asked for.
using ExpeditionWrites = std::vector<ExpeditionWrite>;
