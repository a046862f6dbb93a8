/*
 * States the keys of the save, hero and floor stores with their ranges and first-run values, and
 * repairs loaded stores against them. Three key tables are built on first use and then shared; the
 * first-run writer, the hero test and the load checks all read from them. The owned-equipment list
 * has a path of its own: it is read into a fixed array of slots, changed there and written back
 * whole. The hero pass reads the party size from the save store and may lower it, so both have to
 * be loaded by then.
 */
#include "state/SaveData.h"

#include <algorithm>
#include <limits>

#include "platform/log/Log.h"
#include "state/KeyTable.h"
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

using Rule = KeyTable::Rule;
using Slots = std::array<SaveData::ShojiSoubi, Limits::shojiSoubiMax + 1>;
Rule flag(std::int64_t firstRun = 0) {
  return KeyTable::flag(firstRun);
}
Rule range(std::int64_t min, std::int64_t max, std::int64_t firstRun = 0) {
  return KeyTable::range(min, max, firstRun);
}

// Cuts the serialised value to 40 bytes plus dots, so a huge broken value adds little to a log
// line. The replace handler matters because dump would otherwise throw on invalid UTF-8.
std::string shown(const json& v) {
  std::string s = v.dump(-1, ' ', false, json::error_handler_t::replace);
  return s.size() > 40 ? s.substr(0, 40) + "..." : s;
}

json recordJson(const SaveData::ShojiSoubi& s) {
  return json{{SaveKeys::soubiNo, s.soubiNo}, {SaveKeys::soubiRank, s.soubiRank}};
}

// Slot 0 always holds the empty record.
json listJson(const Slots& slots) {
  // Index 0 is written too, so the array has 21 elements and its index k is slot k.
  json list = json::array();
  for (int k = 0; k <= Limits::shojiSoubiMax; ++k)
    list.push_back(recordJson(k == 0 ? SaveData::ShojiSoubi{} : slots[k]));
  return list;
}

Slots firstRunList() {
  Slots slots{};
  for (int k = 1; k <= kFirstRunSoubiSlots; ++k) slots[k] = {1, 0};
  return slots;
}

// The owned list as the game writes it: its valid records, in order, in 20
// slots, occupied slots first. What was wrong goes to `problems`.
json soundOwnedList(const json& list, std::vector<std::string>& problems) {
  // A value that is no array has no records to keep, so the starting equipment takes its place. An
  // empty array is different: it becomes 20 empty slots, not the first-run list.
  if (!list.is_array()) {
    problems.push_back(shown(list) + " is not a list; now the first-run list");
    return listJson(firstRunList());
  }
  // The size includes slot 0, so 21 is the full length. An array of 25 is reported as 24 slots,
  // and the loop bound below drops slots 21 to 24.
  if (list.size() > Limits::shojiSoubiMax + 1)
    problems.push_back("holds " + std::to_string(list.size() - 1) + " slots; kept the first 20");
  Slots slots{};
  // Where the next kept record goes. It never runs ahead of `k`, so it stays inside the array:
  // records in slots 1, 3 and 4 end up in 1, 2 and 3.
  int next = 1;
  for (int k = 1; k <= Limits::shojiSoubiMax && k < static_cast<int>(list.size()); ++k) {
    const json& r = list[k];
    // The object test has to come first, because value() throws on anything that is not an object.
    const auto no = r.is_object() ? platform::gameNumber(r.value(SaveKeys::soubiNo, json()))
                                  : std::optional<std::int64_t>();
    if (!no || *no < 0 || *no > Limits::soubiMax) {
      problems.push_back("slot " + std::to_string(k) + " " + shown(r) +
                         " holds no equipment kind 0 to " + std::to_string(Limits::soubiMax) +
                         "; emptied");
      continue;
    }
    // Kind 0 is an ordinary empty slot, so it is passed over without a problem being noted.
    if (*no == 0) continue;
    const auto rank = platform::gameNumber(r.value(SaveKeys::soubiRank, json()));
    SaveData::ShojiSoubi s{static_cast<int>(*no), 0};
    // A bad rank costs the record its rank but not its place: 75 becomes 60, while -3 or a value
    // that is no number becomes 0. The clamp works on 64 bits before the cast to int, so a huge
    // number cannot wrap into the valid range.
    if (!rank || *rank < 0 || *rank > Limits::rankMax) {
      s.soubiRank =
          rank ? static_cast<int>(std::clamp<std::int64_t>(*rank, 0, Limits::rankMax)) : 0;
      problems.push_back("slot " + std::to_string(k) + " soubiRank " +
                         shown(r.value(SaveKeys::soubiRank, json())) + " is outside 0 to " +
                         std::to_string(Limits::rankMax) + "; now " + std::to_string(s.soubiRank));
    } else {
      s.soubiRank = static_cast<int>(*rank);
    }
    slots[next++] = s;
  }
  json canonical = listJson(slots);
  // Catches lists whose records are valid but whose form is not: a gap, a short array, an extra
  // field or a filled slot 0. A list already in canonical form leaves `problems` empty, which
  // tells checkShojiSoubi that nothing needs writing.
  if (problems.empty() && canonical != list)
    problems.push_back("rewritten as 20 slots, occupied slots first");
  return canonical;
}

Rule ownedListRule() {
  Rule rule{Rule::list};
  // `why` carries a single message, so just the first problem is passed on; checkShojiSoubi logs
  // them all.
  rule.sound = [](const json& value, std::string& why) {
    std::vector<std::string> problems;
    json sound = soundOwnedList(value, problems);
    if (!problems.empty()) why = problems.front();
    return sound;
  };
  rule.firstRunList = listJson(firstRunList());
  // The largest kind and rank in slots 1 to 20, so no valid list serialises to a longer text.
  Slots full{};
  for (int k = 1; k <= Limits::shojiSoubiMax; ++k) full[k] = {Limits::soubiMax, Limits::rankMax};
  rule.widest = listJson(full);
  return rule;
}

// The save store's keys, those of the first run first, in the order it
// writes them.
KeyTable makeSaveTable() {
  using namespace SaveKeys;
  // With 10 floors the allowance is 10 * 3 * 20 = 600 stones above the cap, and for items 10 * 3 =
  // 30 above 99, which gives 129. Tighter bounds would take away pickups when a game is loaded in
  // the middle of an expedition.
  constexpr std::int64_t stonesMax =
      Limits::maxPoint + std::int64_t{Limits::zemoMax} * kPlacesPerFloor * kMostStonesPerPickup;
  constexpr std::int64_t itemsMax = Limits::lvMax + Limits::zemoMax * kPlacesPerFloor;
  const std::int64_t int64Max = std::numeric_limits<std::int64_t>::max();
  std::vector<KeyTable::Entry> firstRun = {
      {ini, flag(1)},
      {firstFlg, flag()},
      {allClear, flag()},
      {point, range(0, Limits::maxPoint)},
      // Stones and items may stand above their caps during an expedition, by
      // what one expedition can pick up; the castle screen caps them.
      {ishi1, range(0, stonesMax)},
      {ishi2, range(0, stonesMax)},
      {ishi3, range(0, stonesMax)},
      {selectStageNo, range(0, Limits::zemoMax)},
      {bokenStat, flag()},
      {day, range(5, Limits::countMax, 5)},
      {yushaNum, range(0, Limits::yushaMax)},
      {shiroRank, range(1, Limits::maxShiroRank, 1)},
      {now_stage, range(1, Limits::zemoMax, 1)},
      {kakutokuPoint, range(0, Limits::countMax)},
      {kakutokuIshi1, range(0, Limits::countMax)},
      {kakutokuIshi2, range(0, Limits::countMax)},
      {kakutokuIshi3, range(0, Limits::countMax)},
      {kakutokuItem1, range(0, Limits::countMax)},
      {kakutokuItem2, range(0, Limits::countMax)},
      {item1, range(0, itemsMax)},
      {item2, range(0, itemsMax)},
      {shojiSoubi, ownedListRule()},
  };
  for (int n = 1; n <= Limits::soubiMax; ++n)
    firstRun.push_back({soubi_pay_num(n), range(0, Limits::countMax)});
  // Kinds 1 and 2 start at 1, kinds 3 to 30 at 0.
  for (int n = 1; n <= Limits::soubiMax; ++n)
    firstRun.push_back({soubi_kaihou(n), flag(n <= 2 ? 1 : 0)});
  for (int n = 1; n <= Limits::soubiMax; ++n)
    firstRun.push_back({soubi_rank(n), range(0, Limits::rankMax)});
  firstRun.push_back({op, flag()});
  firstRun.push_back({ed, flag()});
  // 3 to 8 lie inside the bounds but are not among the choices, which a plain range could not
  // express.
  firstRun.push_back({review, {Rule::choice, 0, 9, 0, {0, 1, 2, 9}}});
  // Has to happen before `later` is appended, since firstRunDefaults returns every marked entry.
  for (auto& e : firstRun) e.firstRun = true;

  std::vector<KeyTable::Entry> later = {
      {pushFlg, flag()},
      {install, flag()},
      {soundNg, flag()},
      {soubi_sokudo, flag()},
      {boken_sokudo, flag()},
      {tuibiNg, flag()},
      {lang, range(0, 2)},
      // Seconds since 1970: a clock set before it is stored as 0, "never".
      {lastAppData, range(0, int64Max)},
      {interAdCnt, range(0, Limits::countMax)},
      {clearPopDisp, {Rule::choice, 0, 2, 0, {0, 1, 2}}},
  };
  // Stops one short of the floor count: takara1 to takara9 for 10 floors.
  for (int n = 1; n < Limits::zemoMax; ++n) later.push_back({takara(n), flag()});
  firstRun.insert(firstRun.end(), later.begin(), later.end());
  return KeyTable(std::move(firstRun));
}

// The adventurer's snapshot, and the four keys that make a hero (judged whole
// by holdsHero at load).
KeyTable makeHeroTable() {
  using namespace HeroKeys;
  // holdsHero looks up the four identity keys and dereferences the result at once, so they must
  // stay in this table.
  std::vector<KeyTable::Entry> entries = {
      {murabitoNo, {Rule::identity, 1, Limits::murabitoMax, 1}},
      {HeroKeys::soubiNo, {Rule::identity, 1, Limits::soubiMax, 1}},
      {HeroKeys::soubiRank, {Rule::identity, 0, Limits::rankMax, 0}},
      {murabitoLv, {Rule::identity, 1, Limits::lvMax, 1}},
      {stat, {Rule::choice, 0, 9, 0, {0, 1, 2, 9}}},
      {zemoNo, {Rule::reset, 0, Limits::zemoMax, 0}},
      {x, range(-Limits::countMax, Limits::countMax)},
      {totalX, range(0, Limits::countMax)},
      {hp_max, range(0, Limits::countMax)},
      {hp_now, range(0, Limits::countMax)},
      {monsVsFlg, {Rule::reset, 0, 3, 0}},
      {moveDotti, flag()},
      {doPing, flag()},
      {mons_hp_now, range(0, Limits::countMax)},
  };
  for (int k = 1; k <= 3; ++k) entries.push_back({monsFlg(k), flag()});
  return KeyTable(std::move(entries));
}

// Each floor adds 4 * 2 item keys and 3 * 2 monster keys, so 10 floors give 140 entries.
KeyTable makeStageTable() {
  std::vector<KeyTable::Entry> entries;
  for (int f = 1; f <= Limits::zemoMax; ++f) {
    for (int place = 1; place <= 4; ++place) {
      entries.push_back({StageKeys::itemNo(f, place), Rule{Rule::reset, 0, 12, 0}});
      // An unknown state counts as picked up: nothing is paid twice.
      entries.push_back({StageKeys::itemStat(f, place), Rule{Rule::choice, 0, 9, 9, {0, 1, 9}}});
    }
    for (int k = 1; k <= 3; ++k) {
      entries.push_back({StageKeys::monsStat(f, k), flag()});
      entries.push_back({StageKeys::monsHpNow(f, k), range(0, Limits::countMax)});
    }
  }
  return KeyTable(std::move(entries));
}

}  // namespace

std::string SaveData::yushaStoreName(int n) {
  return "zemoyusha" + std::to_string(n);
}

// The table is built once, on the first call, and lives until the program ends, so callers may
// keep references to its rules.
const KeyTable& SaveData::saveKeys() {
  static const KeyTable table = makeSaveTable();
  return table;
}

const KeyTable& SaveData::heroKeys() {
  static const KeyTable table = makeHeroTable();
  return table;
}

const KeyTable& SaveData::stageKeys() {
  static const KeyTable table = makeStageTable();
  return table;
}

std::vector<std::pair<std::string, json>> SaveData::firstRunDefaults() {
  std::vector<std::pair<std::string, json>> keys;
  for (const KeyTable::Entry& e : saveKeys().entries()) {
    if (e.firstRun) keys.emplace_back(e.key, e.rule.firstRunValue());
  }
  return keys;
}

bool SaveData::writeFirstRunDefaults(Store& so) {
  for (auto& [key, value] : firstRunDefaults()) so.set(key, std::move(value));
  return so.flush();
}

// Unlike soundOwnedList, this leaves each record at its own index, so a gap stays a gap and slot
// numbers match the stored list. A malformed record reads as empty.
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

void SaveData::writeSlots(Store& so, const Slots& slots) {
  so.set(SaveKeys::shojiSoubi, listJson(slots));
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
    // Testing for an empty record before testing for room lets 19 old records fit: they take slots
    // 2 to 20 and `next` ends at 21. A twentieth one is refused, with the store still untouched
    // because writing waits until after the loop.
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
  // Removing slot 2 of 4 moves 3 to 2 and 4 to 3. The loop ends at i = 19 to keep i + 1 inside the
  // array; slot 20 has no successor and is emptied separately.
  for (int i = k; i < Limits::shojiSoubiMax; ++i) slots[i] = slots[i + 1];
  slots[Limits::shojiSoubiMax] = {};
  writeSlots(so, slots);
}

// ---- load checks --------------------------------------------------------------

void SaveData::checkShojiSoubi(Store& so) {
  // Without this test an absent list could be taken for a broken one and replaced by the first-run
  // list.
  if (!so.has(SaveKeys::shojiSoubi)) return;
  const json& list = so.get(SaveKeys::shojiSoubi);
  std::vector<std::string> problems;
  json sound = soundOwnedList(list, problems);
  if (problems.empty()) return;
  for (const std::string& p : problems)
    platform::logWarn("store ", so.name(), ": ", SaveKeys::shojiSoubi, " ", p);
  so.set(SaveKeys::shojiSoubi, std::move(sound));
}

void SaveData::checkSaveStore(Store& so) {
  // Goes first so that each problem in the list gets its own log line; the table pass then meets a
  // list already in canonical form.
  checkShojiSoubi(so);
  saveKeys().check(so);
}

// One key that is no number or lies out of bounds, such as a level of 0 or 100, disqualifies the
// whole store. The store is judged here, not changed.
bool SaveData::holdsHero(const Store& hero) {
  for (const char* key :
       {HeroKeys::murabitoNo, HeroKeys::soubiNo, HeroKeys::soubiRank, HeroKeys::murabitoLv}) {
    const KeyTable::Rule& rule = heroKeys().find(key)->rule;
    const auto n = platform::gameNumber(hero.get(key));
    if (!n || !rule.allows(*n)) return false;
  }
  return true;
}

void SaveData::checkHeroStores(Store& so, const std::vector<Store*>& heroes) {
  for (Store* hero : heroes) heroKeys().check(*hero);

  // Bounded by the stores handed in, so heroes[n - 1] stays in range whatever number was saved.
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
    // A copy as it stands, keys that are not the table's included.
    Store& slot = *heroes[party - 1];
    // The target's rules are lifted during the copy so that they have no say in what is written,
    // then put back. Since party < n here, source and target are different stores, and the target
    // either held no hero or has already been copied further down, so no hero is lost.
    const platform::KeyRules* rules = slot.rules();
    slot.setRules(nullptr);
    slot.clear();
    for (const auto& [key, value] : hero.data().items()) slot.set(key, value);
    slot.setRules(rules);
  }
  if (party == yushaNum) return;
  // Without this a hero that moved down would exist twice. With yushaNum 3 and no hero in store 2,
  // store 3 is copied into 2, store 3 is cleared and yushaNum becomes 2.
  for (int n = party + 1; n <= yushaNum; ++n) heroes[n - 1]->clear();
  platform::logWarn("store ", so.name(), ": ", SaveKeys::yushaNum, " ", yushaNum, " but ", party,
                    " hero stores hold a hero; now ", party);
  so.set(SaveKeys::yushaNum, party);
}

void SaveData::checkStageStore(Store& stageSo) {
  stageKeys().check(stageSo);
}
