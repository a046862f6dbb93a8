#pragma once

#include <array>
#include <cstdint>

#include "platform/store/Store.h"
#include "state/ExpeditionRecord.h"
#include "state/ExpeditionWrites.h"

class GameState;

// The expedition's reading and writing of the six stores, with the keys the
// rest of the game knows them by: the save store "zemo", the hero stores
// "zemoyusha1" to "zemoyusha4" and the floor store "zemostage". While an
// expedition runs nothing else touches them. Each store has one table of its
// keys, which both the reading and the writing walk.
class ExpeditionSave {
 public:
  // `yusha[1]` to `yusha[4]` are the hero stores; `yusha[0]` is not used.
  ExpeditionSave(platform::Store& so, std::array<platform::Store*, 5> yusha,
                 platform::Store& stageSo);
  explicit ExpeditionSave(GameState& state);

  // Everything the expedition screen reads when it is built.
  ExpeditionRecord read() const;
  static PurseRecord readPurse(const platform::Store& so);
  static HeroRecord readHero(const platform::Store& yusha);

  // The writes of one tick or command, in order.
  void write(const ExpeditionWrites& writes);

  void writeSave(const PurseRecord& purse);
  void writeFloors(const FloorRecords& floors);
  // A hero on the expedition (stat 1 or 2) has its position and fight
  // written; a slot not in use (stat 9) only its stat; a waiting hero has any
  // of those keys an earlier expedition left set back to 0.
  void writeHero(int slot, const HeroRecord& hero);
  // The end of an expedition: the save store's expedition keys are zeroed and
  // the day counted in one write, before the hero and floor stores are
  // cleared, so a kill in between never leaves an expedition flagged as under
  // way over empty stores.
  void endExpedition(const PurseRecord& purse);

 private:
  void setSaveKeys(const PurseRecord& p);

  // What each store was last given, so that a write sets only the keys that
  // changed (every write sets whole floors and heroes).
  struct FloorShadow {
    bool known = false;
    FloorRecord was;
  };
  struct HeroShadow {
    bool known = false;
    HeroRecord was;
  };
  std::array<FloorShadow, 11> floorShadow_{};
  std::array<HeroShadow, 5> heroShadow_{};
  // The save store's expedition keys as last given, valid while the store has
  // not changed since (other code writes to it between ticks too).
  struct SaveShadow {
    std::uint64_t changes = 0;
    bool known = false;
    PurseRecord was;
  };
  SaveShadow saveShadow_;

  platform::Store& so_;
  std::array<platform::Store*, 5> yusha_;
  platform::Store& stageSo_;
};
