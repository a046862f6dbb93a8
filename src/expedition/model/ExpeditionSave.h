#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "expedition/model/Expedition.h"
#include "platform/store/Store.h"

// The expedition's reading and writing of the six stores, with the keys the
// rest of the game knows them by: the save store "zemo", the hero stores
// "zemoyusha1" to "zemoyusha4" and the floor store "zemostage". While an
// expedition runs nothing else touches them.
class ExpeditionSave {
 public:
  // `yusha[1]` to `yusha[4]` are the hero stores; `yusha[0]` is not used.
  ExpeditionSave(platform::Store& so, std::array<platform::Store*, 5> yusha,
                 platform::Store& stageSo);

  // Everything the expedition screen reads when it is built.
  Expedition::Stored read() const;

  void writeSave(const Expedition& e);
  void writeFloor(const Expedition& e);
  void writeHero(const Expedition& e, int slot);
  // The end of an expedition: the save store's expedition keys are zeroed and
  // the day counted in one write, before the hero and floor stores are
  // cleared, so a kill in between never leaves an expedition flagged as under
  // way over empty stores.
  void endExpedition(const Expedition& e);
  // No party to send: the expedition keys are zeroed and written, and the
  // hero and floor stores are emptied.
  void leaveForCastle(const Expedition& e);

 private:
  void setSaveKeys(const Expedition::Purse& p);
  static void flushChanged(platform::Store& store);
  static void put(platform::Store& store, const std::string& key, int value);
  static int read(const platform::Store& store, const std::string& key);

  // What each store was last given, so that a write sets only the keys that
  // changed (every write sets whole floors and heroes).
  struct FloorShadow {
    bool known = false;
    std::array<int, 5> itemNo{}, itemStat{};
    std::array<int, 4> monsStat{}, monsHp{};
  };
  struct HeroShadow {
    bool known = false;
    std::array<int, 15> values{};
  };
  std::array<FloorShadow, 11> floorShadow_{};
  std::array<HeroShadow, 5> heroShadow_{};
  // The save store's expedition keys as last given, valid while the store has
  // not changed since (other code writes to it between ticks too).
  struct SaveShadow {
    std::uint64_t changes = 0;
    bool known = false;
    std::array<int, 32> values{};
  };
  SaveShadow saveShadow_;

  platform::Store& so_;
  std::array<platform::Store*, 5> yusha_;
  platform::Store& stageSo_;
};
