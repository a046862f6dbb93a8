#pragma once

#include <cstdint>

// Every bound of the game in one place: the balance tables are sized by them,
// the stores are checked against them at load, and the rules never go past
// them.
struct Limits {
  // Gold and each stone count.
  static constexpr int maxPoint = 999999;
  // Villager levels.
  static constexpr int lvMax = 99;
  // Equipment ranks 0 to rankMax.
  static constexpr int rankMax = 60;
  // Heroes in the party.
  static constexpr int yushaMax = 4;
  // Villager looks.
  static constexpr int murabitoMax = 22;
  // Equipment designs.
  static constexpr int soubiMax = 30;
  // Dungeon floors, and levels of the dungeon.
  static constexpr int zemoMax = 10;
  // Slots of the owned-equipment list.
  static constexpr int shojiSoubiMax = 20;
  // Castle ranks.
  static constexpr int maxShiroRank = 10;
  // Kinds of pickup lying on a floor (gold, stones, items).
  static constexpr int itemKinds = 11;
  // The bound of counters that only grow (days, purchases, gold won on one
  // expedition): far past any real play and far from overflowing.
  static constexpr std::int64_t countMax = 999'999'999;
};
