#pragma once

#include <string>

#include "state/ExpeditionRecord.h"

// The stores of an expedition under way checked against each other before it
// is resumed: the level it plays is open, the floor store is there, and no
// floor deeper than every hero has gone shows a monster beaten or a place
// taken. Each store may be sound on its own and still not belong with the
// others (a save set aside, a floor store from another run).
class ExpeditionCheck {
 public:
  // Why the stores read as `stored` disagree, logged; empty when they agree.
  // `floorStoreFound` is false when the floor store held no key at all.
  static std::string disagreement(const ExpeditionRecord& stored, bool floorStoreFound);
};
