#include "state/SaveData.h"

#include <algorithm>
#include <limits>

#include "platform/log/Log.h"
#include "state/SaveKeys.h"

namespace {

using nlohmann::json;
using platform::Store;

// Slots 1 to 4 of a new game hold kind 1 at rank 0.
constexpr int kFirstRunSoubiSlots = 4;
// Item places on a floor that can hold stones or items (place 4 is the
// treasure's): the most one expedition can pick up is one on each.
constexpr int kPlacesPerFloor = 3;
constexpr int kMostStonesPerPickup = 20;

// What a key may hold, and what becomes of a value outside it.
struct Rule {
  enum Kind {
    clamp,   // a number outside min..max is moved to the nearer end
    reset,   // a number outside min..max becomes the first-run value
    choice,  // a number not in `only` becomes the first-run value
  };
  Kind kind;
  std::int64_t min = 0;
  std::int64_t max = 0;
  std::int64_t firstRun = 0;
  std::vector<std::int64_t> only = {};

  bool allows(std::int64_t n) const {
    if (kind == choice) return std::find(only.begin(), only.end(), n) != only.end();
    return n >= min && n <= max;
  }
  std::string describe() const {
    if (kind != choice) return std::to_string(min) + " to " + std::to_string(max);
    std::string s = "one of";
    for (size_t i = 0; i < only.size(); ++i) s += (i ? ", " : " ") + std::to_string(only[i]);
    return s;
  }
};

Rule flag(std::int64_t firstRun = 0) {
  return {Rule::choice, 0, 1, firstRun, {0, 1}};
}
Rule range(std::int64_t min, std::int64_t max, std::int64_t firstRun = 0) {
  return {Rule::clamp, min, max, firstRun};
}

std::string shown(const json& v) {
  std::string s = v.dump(-1, ' ', false, json::error_handler_t::replace);
  return s.size() > 40 ? s.substr(0, 40) + "..." : s;
}

// Makes `key` a whole number its rule allows; a key never written is left so.
void checkKey(Store& s, const std::string& key, const Rule& rule) {
  if (!s.has(key)) return;
  const json& v = s.get(key);
  const auto n = platform::gameNumber(v);
  std::int64_t fixed = rule.firstRun;
  std::string why = "is not a number";
  if (n && rule.allows(*n)) {
    fixed = *n;
    why = "is not a whole number";
  } else if (n) {
    fixed = rule.kind == Rule::clamp ? std::clamp(*n, rule.min, rule.max) : rule.firstRun;
    why = "is outside " + rule.describe();
  }
  if (v.is_number_integer() && n == fixed) return;
  platform::logWarn("store ", s.name(), ": ", key, " ", shown(v), " ", why, "; now ", fixed);
  s.set(key, fixed);
}

std::vector<std::pair<std::string, Rule>> saveRules() {
  constexpr std::int64_t stonesMax =
      Limits::maxPoint + std::int64_t{Limits::zemoMax} * kPlacesPerFloor * kMostStonesPerPickup;
  constexpr std::int64_t itemsMax = Limits::lvMax + Limits::zemoMax * kPlacesPerFloor;
  const std::int64_t int64Max = std::numeric_limits<std::int64_t>::max();
  std::vector<std::pair<std::string, Rule>> rules = {
      {SaveKeys::ini, flag(1)},
      {SaveKeys::firstFlg, flag()},
      {SaveKeys::allClear, flag()},
      {SaveKeys::point, range(0, Limits::maxPoint)},
      // Stones and items may stand above their caps during an expedition, by
      // what one expedition can pick up; the castle screen caps them.
      {SaveKeys::ishi1, range(0, stonesMax)},
      {SaveKeys::ishi2, range(0, stonesMax)},
      {SaveKeys::ishi3, range(0, stonesMax)},
      {SaveKeys::selectStageNo, range(0, Limits::zemoMax)},
      {SaveKeys::bokenStat, flag()},
      {SaveKeys::day, range(5, Limits::countMax, 5)},
      {SaveKeys::yushaNum, range(0, Limits::yushaMax)},
      {SaveKeys::shiroRank, range(1, Limits::maxShiroRank, 1)},
      {SaveKeys::now_stage, range(1, Limits::zemoMax, 1)},
      {SaveKeys::kakutokuPoint, range(0, Limits::countMax)},
      {SaveKeys::kakutokuIshi1, range(0, Limits::countMax)},
      {SaveKeys::kakutokuIshi2, range(0, Limits::countMax)},
      {SaveKeys::kakutokuIshi3, range(0, Limits::countMax)},
      {SaveKeys::kakutokuItem1, range(0, Limits::countMax)},
      {SaveKeys::kakutokuItem2, range(0, Limits::countMax)},
      {SaveKeys::item1, range(0, itemsMax)},
      {SaveKeys::item2, range(0, itemsMax)},
      {SaveKeys::op, flag()},
      {SaveKeys::ed, flag()},
      {SaveKeys::review, {Rule::choice, 0, 9, 0, {0, 1, 2, 9}}},
      {SaveKeys::pushFlg, flag()},
      {SaveKeys::install, flag()},
      {SaveKeys::soundNg, flag()},
      {SaveKeys::soubi_sokudo, flag()},
      {SaveKeys::boken_sokudo, flag()},
      {SaveKeys::lastAppData, range(0, int64Max)},
      {SaveKeys::interAdCnt, range(0, Limits::countMax)},
      {SaveKeys::clearPopDisp, {Rule::choice, 0, 2, 0, {0, 1, 2}}},
  };
  for (int n = 1; n <= Limits::soubiMax; ++n) {
    rules.emplace_back(SaveKeys::soubi_pay_num(n), range(0, Limits::countMax));
    rules.emplace_back(SaveKeys::soubi_kaihou(n), flag(n <= 2 ? 1 : 0));
    rules.emplace_back(SaveKeys::soubi_rank(n), range(0, Limits::rankMax));
  }
  for (int n = 1; n < Limits::zemoMax; ++n) rules.emplace_back(SaveKeys::takara(n), flag());
  return rules;
}

// The adventurer's snapshot; the four keys that make a hero are checked by
// holdsHero instead.
std::vector<std::pair<std::string, Rule>> heroRules() {
  std::vector<std::pair<std::string, Rule>> rules = {
      {HeroKeys::stat, {Rule::choice, 0, 9, 0, {0, 1, 2, 9}}},
      {HeroKeys::zemoNo, {Rule::reset, 0, Limits::zemoMax, 0}},
      {HeroKeys::x, range(-Limits::countMax, Limits::countMax)},
      {HeroKeys::totalX, range(0, Limits::countMax)},
      {HeroKeys::hp_max, range(0, Limits::countMax)},
      {HeroKeys::hp_now, range(0, Limits::countMax)},
      {HeroKeys::monsVsFlg, {Rule::reset, 0, 3, 0}},
      {HeroKeys::moveDotti, flag()},
      {HeroKeys::doPing, flag()},
      {HeroKeys::mons_hp_now, range(0, Limits::countMax)},
  };
  for (int k = 1; k <= 3; ++k) rules.emplace_back(HeroKeys::monsFlg(k), flag());
  return rules;
}

std::vector<std::pair<std::string, Rule>> stageRules() {
  std::vector<std::pair<std::string, Rule>> rules;
  for (int f = 1; f <= Limits::zemoMax; ++f) {
    for (int place = 1; place <= 4; ++place) {
      rules.emplace_back(StageKeys::itemNo(f, place), Rule{Rule::reset, 0, 12, 0});
      // An unknown state counts as picked up: nothing is paid twice.
      rules.emplace_back(StageKeys::itemStat(f, place), Rule{Rule::choice, 0, 9, 9, {0, 1, 9}});
    }
    for (int k = 1; k <= 3; ++k) {
      rules.emplace_back(StageKeys::monsStat(f, k), flag());
      rules.emplace_back(StageKeys::monsHpNow(f, k), range(0, Limits::countMax));
    }
  }
  return rules;
}

bool inRange(const Store& s, const char* key, std::int64_t min, std::int64_t max) {
  const auto n = platform::gameNumber(s.get(key));
  return n && *n >= min && *n <= max;
}

}  // namespace

std::string SaveData::yushaStoreName(int n) {
  return "zemoyusha" + std::to_string(n);
}

json SaveData::record(const ShojiSoubi& s) {
  return json{{SaveKeys::soubiNo, s.soubiNo}, {SaveKeys::soubiRank, s.soubiRank}};
}

SaveData::Slots SaveData::firstRunSlots() {
  Slots slots{};
  for (int k = 1; k <= kFirstRunSoubiSlots; ++k) slots[k] = {1, 0};
  return slots;
}

std::vector<std::pair<std::string, json>> SaveData::firstRunDefaults() {
  using namespace SaveKeys;
  std::vector<std::pair<std::string, json>> keys = {
      {ini, 1},           {firstFlg, 0},      {allClear, 0},      {point, 0},
      {ishi1, 0},         {ishi2, 0},         {ishi3, 0},         {selectStageNo, 0},
      {bokenStat, 0},     {day, 5},           {yushaNum, 0},      {shiroRank, 1},
      {now_stage, 1},     {kakutokuPoint, 0}, {kakutokuIshi1, 0}, {kakutokuIshi2, 0},
      {kakutokuIshi3, 0}, {kakutokuItem1, 0}, {kakutokuItem2, 0}, {item1, 0},
      {item2, 0},
  };
  keys.emplace_back(shojiSoubi, slotsJson(firstRunSlots()));
  for (int n = 1; n <= Limits::soubiMax; ++n) keys.emplace_back(soubi_pay_num(n), 0);
  for (int n = 1; n <= Limits::soubiMax; ++n) keys.emplace_back(soubi_kaihou(n), n <= 2 ? 1 : 0);
  for (int n = 1; n <= Limits::soubiMax; ++n) keys.emplace_back(soubi_rank(n), 0);
  keys.emplace_back(op, 0);
  keys.emplace_back(ed, 0);
  keys.emplace_back(review, 0);
  return keys;
}

bool SaveData::writeFirstRunDefaults(Store& so) {
  for (auto& [key, value] : firstRunDefaults()) so.set(key, std::move(value));
  return so.flush();
}

SaveData::Slots SaveData::readSlots(const Store& so) {
  Slots slots{};
  const json& list = so.get(SaveKeys::shojiSoubi);
  if (!list.is_array()) return slots;
  for (int k = 1; k <= Limits::shojiSoubiMax && k < static_cast<int>(list.size()); ++k) {
    const json& r = list[k];
    if (!r.is_object()) continue;
    const auto no = r.find(SaveKeys::soubiNo);
    const auto rank = r.find(SaveKeys::soubiRank);
    // Checked at load to lie within 0 to 30 and 0 to 60.
    slots[k].soubiNo = no == r.end() ? 0 : static_cast<int>(platform::toGameInt(*no));
    slots[k].soubiRank = rank == r.end() ? 0 : static_cast<int>(platform::toGameInt(*rank));
  }
  return slots;
}

json SaveData::slotsJson(const Slots& slots) {
  json list = json::array();
  for (int k = 0; k <= Limits::shojiSoubiMax; ++k)
    list.push_back(record(k == 0 ? ShojiSoubi{} : slots[k]));
  return list;
}

void SaveData::writeSlots(Store& so, const Slots& slots) {
  so.set(SaveKeys::shojiSoubi, slotsJson(slots));
}

int SaveData::shojiSoubiCount(const Store& so) {
  const Slots slots = readSlots(so);
  int count = 0;
  for (int k = 1; k <= Limits::shojiSoubiMax; ++k) count += slots[k].soubiNo != 0 ? 1 : 0;
  return count;
}

SaveData::ShojiSoubi SaveData::shojiSoubiAt(const Store& so, int k) {
  if (k < 1 || k > Limits::shojiSoubiMax) return {};
  return readSlots(so)[k];
}

// The occupied records are gathered in order behind the new one, so a list
// that was somehow not compact loses no record: with a compact list this is
// exactly "every record moves down one slot".
bool SaveData::shojiSoubiInsert(Store& so, int soubiNo, int soubiRank) {
  const Slots old = readSlots(so);
  Slots slots{};
  int next = 1;
  slots[next++] = {soubiNo, soubiRank};
  for (int k = 1; k <= Limits::shojiSoubiMax; ++k) {
    if (old[k].soubiNo == 0) continue;
    if (next > Limits::shojiSoubiMax) return false;  // all 20 occupied
    slots[next++] = old[k];
  }
  writeSlots(so, slots);
  return true;
}

void SaveData::shojiSoubiRemove(Store& so, int k) {
  if (k < 1 || k > Limits::shojiSoubiMax) return;
  Slots slots = readSlots(so);
  for (int i = k; i < Limits::shojiSoubiMax; ++i) slots[i] = slots[i + 1];
  slots[Limits::shojiSoubiMax] = {};
  writeSlots(so, slots);
}

// ---- load checks --------------------------------------------------------------

void SaveData::checkShojiSoubi(Store& so) {
  if (!so.has(SaveKeys::shojiSoubi)) return;
  const json& list = so.get(SaveKeys::shojiSoubi);
  bool warned = false;
  auto warn = [&](const auto&... what) {
    warned = true;
    platform::logWarn("store ", so.name(), ": ", SaveKeys::shojiSoubi, " ", what...);
  };
  if (!list.is_array()) {
    warn(shown(list), " is not a list; now the first-run list");
    writeSlots(so, firstRunSlots());
    return;
  }
  if (list.size() > Limits::shojiSoubiMax + 1)
    warn("holds ", list.size() - 1, " slots; kept the first 20");
  Slots slots{};
  int next = 1;
  for (int k = 1; k <= Limits::shojiSoubiMax && k < static_cast<int>(list.size()); ++k) {
    const json& r = list[k];
    const auto no = r.is_object() ? platform::gameNumber(r.value(SaveKeys::soubiNo, json()))
                                  : std::optional<std::int64_t>();
    if (!no || *no < 0 || *no > Limits::soubiMax) {
      warn("slot ", k, " ", shown(r), " holds no equipment kind 0 to ", Limits::soubiMax,
           "; emptied");
      continue;
    }
    if (*no == 0) continue;
    const auto rank = platform::gameNumber(r.value(SaveKeys::soubiRank, json()));
    ShojiSoubi s{static_cast<int>(*no), 0};
    if (!rank || *rank < 0 || *rank > Limits::rankMax) {
      s.soubiRank =
          rank ? static_cast<int>(std::clamp<std::int64_t>(*rank, 0, Limits::rankMax)) : 0;
      warn("slot ", k, " soubiRank ", shown(r.value(SaveKeys::soubiRank, json())),
           " is outside 0 to ", Limits::rankMax, "; now ", s.soubiRank);
    } else {
      s.soubiRank = static_cast<int>(*rank);
    }
    slots[next++] = s;
  }
  // Occupied slots first, in their order, in the one shape the game writes.
  const json canonical = slotsJson(slots);
  if (canonical == list) return;
  if (!warned) warn("rewritten as 20 slots, occupied slots first");
  writeSlots(so, slots);
}

void SaveData::checkSaveStore(Store& so) {
  for (const auto& [key, rule] : saveRules()) checkKey(so, key, rule);
  checkShojiSoubi(so);
}

bool SaveData::holdsHero(const Store& hero) {
  return inRange(hero, HeroKeys::murabitoNo, 1, Limits::murabitoMax) &&
         inRange(hero, HeroKeys::soubiNo, 1, Limits::soubiMax) &&
         inRange(hero, HeroKeys::soubiRank, 0, Limits::rankMax) &&
         inRange(hero, HeroKeys::murabitoLv, 1, Limits::lvMax);
}

void SaveData::checkHeroStores(Store& so, const std::vector<Store*>& heroes) {
  const auto rules = heroRules();
  for (Store* hero : heroes) {
    for (const auto& [key, rule] : rules) checkKey(*hero, key, rule);
  }

  const int yushaNum = static_cast<int>(std::clamp<std::int64_t>(
      so.getInt(SaveKeys::yushaNum), 0, static_cast<std::int64_t>(heroes.size())));
  int party = 0;
  for (int n = 1; n <= yushaNum; ++n) {
    Store& hero = *heroes[n - 1];
    if (!holdsHero(hero)) {
      platform::logWarn("store ", hero.name(), ": holds no hero (look ",
                        shown(hero.get(HeroKeys::murabitoNo)), ", kind ",
                        shown(hero.get(HeroKeys::soubiNo)), ", rank ",
                        shown(hero.get(HeroKeys::soubiRank)), ", level ",
                        shown(hero.get(HeroKeys::murabitoLv)), "); left out of the party");
      continue;
    }
    ++party;
    if (party == n) continue;
    // Moved down into the first gap, so that the party is hero stores 1 to yushaNum.
    Store& slot = *heroes[party - 1];
    slot.clear();
    for (const auto& [key, value] : hero.data().items()) slot.set(key, value);
  }
  if (party == yushaNum) return;
  for (int n = party + 1; n <= yushaNum; ++n) heroes[n - 1]->clear();
  platform::logWarn("store ", so.name(), ": ", SaveKeys::yushaNum, " ", yushaNum, " but ", party,
                    " hero stores hold a hero; now ", party);
  so.set(SaveKeys::yushaNum, party);
}

void SaveData::checkStageStore(Store& stageSo) {
  for (const auto& [key, rule] : stageRules()) checkKey(stageSo, key, rule);
}
