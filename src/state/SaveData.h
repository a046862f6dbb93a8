#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/Limits.h"
#include "platform/store/Store.h"
#include "state/KeyTable.h"

// The game's stores and the operations on them that more than one screen
// needs: the first-run defaults, the owned-equipment list `shojiSoubi`, and
// the checks every store passes at load.
//
// `shojiSoubi` is a JSON array of 21 records {"soubiNo", "soubiRank"}; slots 1
// to 20 are the owned list, occupied slots first, newest first. Slot 0 is
// never used and holds an empty record (0, 0) so that any reader of it sees an
// empty slot. A missing or malformed list reads as 20 empty slots.
class SaveData {
 public:
  struct ShojiSoubi {
    int soubiNo = 0;  // equipment kind 1 to 30, 0 for an empty slot
    int soubiRank = 0;
    bool operator==(const ShojiSoubi&) const = default;
  };

  // Storage names: the save store, hero stores 1 to 4, the floor store.
  static constexpr const char* saveStoreName = "zemo";
  static constexpr const char* stageStoreName = "zemostage";
  static constexpr std::array<const char*, 6> storeNames = {
      "zemo", "zemoyusha1", "zemoyusha2", "zemoyusha3", "zemoyusha4", "zemostage"};
  // "zemoyusha" + n, n = 1 to 4.
  static std::string yushaStoreName(int n);

  // Each store's keys with their types and ranges: the load checks below and
  // every later write to the checked stores follow them.
  static const KeyTable& saveKeys();
  static const KeyTable& heroKeys();
  static const KeyTable& stageKeys();

  // The first-run keys of the save store with their values, in the order the
  // first run writes them (those of saveKeys() marked so).
  static std::vector<std::pair<std::string, nlohmann::json>> firstRunDefaults();
  // Writes every first-run key into `so` and flushes it at once; false when
  // the flush failed (the values stay in memory).
  static bool writeFirstRunDefaults(platform::Store& so);

  // A purchase: the new record goes into slot 1 and the others move down one.
  // Refused (false, nothing changed) when all 20 slots are occupied.
  static bool shojiSoubiInsert(platform::Store& so, int soubiNo, int soubiRank);
  // Removes slot k (1 to 20): later records move up, slot 20 becomes empty.
  // A k outside 1 to 20 changes nothing.
  static void shojiSoubiRemove(platform::Store& so, int k);
  // Slots 1 to 20 whose soubiNo, read as an integer, is not 0.
  static int shojiSoubiCount(const platform::Store& so);
  // Slot k read with the integer rule; empty for k outside 1 to 20 or a
  // missing or malformed record.
  static ShojiSoubi shojiSoubiAt(const platform::Store& so, int k);

  // Load checks. Every present key with a stated range is made a whole number
  // in it: a number outside is clamped or reset to its first-run value, a
  // value that is no number is reset, each with a log line naming the key.
  // Absent keys stay absent. The owned list keeps its valid records, in order.
  // Keys that are none of the store's are kept only while they fit beside
  // its own (KeyTable::check). From then on the store follows its table.
  static void checkSaveStore(platform::Store& so);
  // The same for hero stores 1 to 4 (`heroes[0]` is hero store 1), then the
  // party: the hero stores 1 to `yushaNum` that hold a valid look, kind, rank
  // and level, moved down to fill any gap; `yushaNum` follows, with a log line.
  static void checkHeroStores(platform::Store& so, const std::vector<platform::Store*>& heroes);
  static void checkStageStore(platform::Store& stageSo);
  // Whether a hero store holds a look 1 to 22, a kind 1 to 30, a rank 0 to
  // 60 and a level 1 to 99.
  static bool holdsHero(const platform::Store& hero);

 private:
  using Slots = std::array<ShojiSoubi, Limits::shojiSoubiMax + 1>;
  static Slots readSlots(const platform::Store& so);
  static void writeSlots(platform::Store& so, const Slots& slots);
  static void checkShojiSoubi(platform::Store& so);
};
