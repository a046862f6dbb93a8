/*
 * Builds a new game's save values and edits the owned-equipment list kept under one key of the
 * save store. Each edit reads the whole list into a fixed array of slots, changes the array,
 * writes all of it back and flushes. Reading tolerates damaged data, so the edits always work on a
 * full set of slots.
 */
#include "app/SaveData.h"

namespace {

constexpr const char* kShojiSoubi = "shojiSoubi";
// Slots 1 to 4 of a new game hold kind 1 at rank 0.
constexpr int kFirstRunSoubiSlots = 4;

}  // namespace

std::string SaveData::yushaStoreName(int n) {
  return "zemoyusha" + std::to_string(n);
}

nlohmann::json SaveData::record(const ShojiSoubi& s) {
  return nlohmann::json{{"soubiNo", s.soubiNo}, {"soubiRank", s.soubiRank}};
}

std::vector<std::pair<std::string, nlohmann::json>> SaveData::firstRunDefaults() {
  std::vector<std::pair<std::string, nlohmann::json>> keys = {
      {"ini", 1},           {"firstFlg", 0},      {"allClear", 0},      {"point", 0},
      {"ishi1", 0},         {"ishi2", 0},         {"ishi3", 0},         {"selectStageNo", 0},
      {"bokenStat", 0},     {"day", 5},           {"yushaNum", 0},      {"shiroRank", 1},
      {"now_stage", 1},     {"kakutokuPoint", 0}, {"kakutokuIshi1", 0}, {"kakutokuIshi2", 0},
      {"kakutokuIshi3", 0}, {"kakutokuItem1", 0}, {"kakutokuItem2", 0}, {"item1", 0},
      {"item2", 0},
  };

  Slots slots{};
  // Starts at 1 because slot 0 stays an empty record.
  for (int k = 1; k <= kFirstRunSoubiSlots; ++k) slots[k] = {1, 0};
  nlohmann::json list = nlohmann::json::array();
  for (const auto& s : slots) list.push_back(record(s));
  keys.emplace_back(kShojiSoubi, std::move(list));

  for (int n = 1; n <= soubiMax; ++n) keys.emplace_back("soubi_pay_num" + std::to_string(n), 0);
  for (int n = 1; n <= soubiMax; ++n) {
    // Kinds 1 and 2 start with the value 1, kinds 3 to 30 with 0.
    keys.emplace_back("soubi_kaihou" + std::to_string(n), n <= 2 ? 1 : 0);
  }
  for (int n = 1; n <= soubiMax; ++n) keys.emplace_back("soubi_rank" + std::to_string(n), 0);

  keys.emplace_back("op", 0);
  keys.emplace_back("ed", 0);
  keys.emplace_back("review", 0);
  return keys;
}

bool SaveData::writeFirstRunDefaults(platform::Store& so) {
  // Sets each key whatever the store held before, so calling this on a game in progress resets
  // these values.
  for (auto& [key, value] : firstRunDefaults()) so.set(key, std::move(value));
  return so.flush();
}

SaveData::Slots SaveData::readSlots(const platform::Store& so) {
  Slots slots{};
  const nlohmann::json& list = so.get(kShojiSoubi);
  if (!list.is_array()) return slots;
  // A list shorter than 21 records leaves the remaining slots empty, and records past index 20 are
  // ignored.
  for (int k = 1; k <= shojiSoubiMax && k < static_cast<int>(list.size()); ++k) {
    const nlohmann::json& r = list[k];
    // A malformed record leaves only its own slot empty; the ones after it keep their positions.
    if (!r.is_object()) continue;
    const auto no = r.find("soubiNo");
    const auto rank = r.find("soubiRank");
    slots[k].soubiNo = no == r.end() ? 0 : platform::toGameInt(*no);
    slots[k].soubiRank = rank == r.end() ? 0 : platform::toGameInt(*rank);
  }
  return slots;
}

void SaveData::writeSlots(platform::Store& so, const Slots& slots) {
  nlohmann::json list = nlohmann::json::array();
  // Writes 21 records every time, so a short or malformed list is back in full shape after the
  // next edit.
  for (int k = 0; k <= shojiSoubiMax; ++k) list.push_back(record(k == 0 ? ShojiSoubi{} : slots[k]));
  so.set(kShojiSoubi, std::move(list));
}

int SaveData::shojiSoubiCount(const platform::Store& so) {
  const Slots slots = readSlots(so);
  int count = 0;
  for (int k = 1; k <= shojiSoubiMax; ++k) count += slots[k].soubiNo != 0 ? 1 : 0;
  return count;
}

SaveData::ShojiSoubi SaveData::shojiSoubiAt(const platform::Store& so, int k) {
  if (k < 1 || k > shojiSoubiMax) return {};
  // Parses the whole list on each call.
  return readSlots(so)[k];
}

// The occupied records are gathered in order behind the new one, so a list
// that was somehow not compact loses no record: with a compact list this is
// exactly "every record moves down one slot".
bool SaveData::shojiSoubiInsert(platform::Store& so, int soubiNo, int soubiRank) {
  const Slots old = readSlots(so);
  Slots slots{};
  int next = 1;
  slots[next++] = {soubiNo, soubiRank};
  for (int k = 1; k <= shojiSoubiMax; ++k) {
    if (old[k].soubiNo == 0) continue;
    // next is the slot to fill, 2 once the new record is in. With 20 occupied it reaches 21 when
    // the twentieth old record comes up; returning here, before writeSlots, leaves the store
    // untouched.
    if (next > shojiSoubiMax) return false;  // all 20 occupied
    slots[next++] = old[k];
  }
  writeSlots(so, slots);
  so.flush();
  return true;
}

void SaveData::shojiSoubiRemove(platform::Store& so, int k) {
  if (k < 1 || k > shojiSoubiMax) return;
  Slots slots = readSlots(so);
  // Removing slot 18 copies 19 to 18 and 20 to 19. The loop stops at 19 because slot 20 has no
  // successor, so it is cleared separately below.
  for (int i = k; i < shojiSoubiMax; ++i) slots[i] = slots[i + 1];
  slots[shojiSoubiMax] = {};
  writeSlots(so, slots);
  so.flush();
}
