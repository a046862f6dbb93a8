#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/store/Store.h"

// The game's stores and the operations on the save store that more than one
// screen needs: the first-run defaults and the owned-equipment list
// `shojiSoubi`.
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

  static constexpr int shojiSoubiMax = 20;
  static constexpr int soubiMax = 30;

  // Storage names: the save store, hero stores 1 to 4, the floor store.
  static constexpr const char* saveStoreName = "zemo";
  static constexpr const char* stageStoreName = "zemostage";
  static constexpr std::array<const char*, 6> storeNames = {
      "zemo", "zemoyusha1", "zemoyusha2", "zemoyusha3", "zemoyusha4", "zemostage"};
  // "zemoyusha" + n, n = 1 to 4.
  static std::string yushaStoreName(int n);

  // The first-run keys of the save store with their values, in the order the
  // first run writes them.
  static std::vector<std::pair<std::string, nlohmann::json>> firstRunDefaults();
  // Writes every first-run key into `so` and flushes it; false when the flush
  // failed (the values stay in memory).
  static bool writeFirstRunDefaults(platform::Store& so);

  // A purchase: the new record goes into slot 1 and the others move down one.
  // Refused (false, nothing changed, no flush) when all 20 slots are occupied.
  static bool shojiSoubiInsert(platform::Store& so, int soubiNo, int soubiRank);
  // Removes slot k (1 to 20): later records move up, slot 20 becomes empty.
  // A k outside 1 to 20 changes nothing. Flushes after a removal.
  static void shojiSoubiRemove(platform::Store& so, int k);
  // Slots 1 to 20 whose soubiNo, read as an integer, is not 0.
  static int shojiSoubiCount(const platform::Store& so);
  // Slot k read with the integer rule; empty for k outside 1 to 20 or a
  // missing or malformed record.
  static ShojiSoubi shojiSoubiAt(const platform::Store& so, int k);

 private:
  using Slots = std::array<ShojiSoubi, shojiSoubiMax + 1>;
  static Slots readSlots(const platform::Store& so);
  static void writeSlots(platform::Store& so, const Slots& slots);
  static nlohmann::json record(const ShojiSoubi& s);
};
