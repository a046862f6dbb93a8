#pragma once

#include "common/GameRandom.h"

// The numbers a fight is decided by: the damage formula, the boss's
// multipliers and the strengthening item. The game's expedition, the
// simulator and the balance report all use these, so they cannot drift.
class FightRule {
 public:
  // The boss (floor 10, slot 3) has this many times the floor's HP and gold.
  static constexpr int bossRate = 5;
  static constexpr int rollMin = 100;
  static constexpr int rollMax = 120;

  // Damage from an attack value `from_hp` against a defence value `to_hp`,
  // with the roll r in percent (100 to 120): ceil(ceil(from^1.04 * r/100 / 2 -
  // to/4) * 0.75), never below 0.
  static int get_dameji(int from_hp, int to_hp, int roll);
  // The same with the roll drawn from `random`.
  static int get_dameji(int from_hp, int to_hp, GameRandom& random) {
    return get_dameji(from_hp, to_hp, random.range(rollMin, rollMax));
  }

  // A boss's full HP and gold from the floor's values.
  static int bossHp(int floorHp) {
    return static_cast<int>(floorHp * static_cast<double>(bossRate));
  }
  static int bossPoint(int floorPoint) { return floorPoint * bossRate; }
  // What a monster strikes with and what a hero's strike is measured against:
  // its full HP, or for the boss HP x 0.5 and HP x 0.2, truncated.
  static int monsAttack(int hp_max, bool boss) {
    return boss ? static_cast<int>(hp_max * 0.5) : hp_max;
  }
  static int monsDefence(int hp_max, bool boss) {
    return boss ? static_cast<int>(hp_max * 0.2) : hp_max;
  }
  // A hero strikes with its full HP, x 1.4 (truncated) while the
  // strengthening item works.
  static int heroAttack(int hp_max, bool doPing) {
    return doPing ? static_cast<int>(hp_max * 1.4) : hp_max;
  }
};
