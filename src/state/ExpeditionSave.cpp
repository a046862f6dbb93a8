/*
 * Moves an expedition's purse, heroes and floors between records in memory and the stores that
 * keep them. Tables pair a store's keys with accessors to the record fields; reading walks a whole
 * table, while writing stops at a fixed count, so a key's position decides whether it is written.
 * The writers use a shadow of the last record given to skip unchanged keys, then flush. Hero and
 * floor shadows hold only while those stores change through this object alone; the save store is
 * checked by its change count.
 */
#include "state/ExpeditionSave.h"

#include <algorithm>
#include <climits>
#include <string>
#include <type_traits>
#include <vector>

#include "data/Limits.h"
#include "state/ExpeditionCheck.h"
#include "state/GameState.h"
#include "state/SaveKeys.h"

namespace {

// One key of a store and the field of the record it holds.
template <typename Record>
struct Field {
  std::string key;
  // Returns a reference so that one entry serves both directions, assigned through by readFields
  // and read through by valueOf. A plain function pointer takes only lambdas without captures, so
  // the tables spell out each array index.
  int& (*at)(Record&);
};

template <typename Record>
int valueOf(const Record& r, const Field<Record>& f) {
  return f.at(const_cast<Record&>(r));  // read only
}

// A key read with the game's integer rule, held to the range the rules count in.
int readInt(const platform::Store& store, const std::string& key) {
  // The clamp runs on 64 bits before the cast: a stored 3000000000 comes back as 2147483647, where
  // a bare cast would give a negative number.
  return static_cast<int>(std::clamp<std::int64_t>(store.getInt(key), INT_MIN, INT_MAX));
}

template <typename Record>
void readFields(const platform::Store& store, const std::vector<Field<Record>>& fields, Record& r) {
  for (const Field<Record>& f : fields) f.at(r) = readInt(store, f.key);
}

// The save store's expedition keys, in the order they are written. The
// expedition only reads the last, the speed the player chose.
constexpr std::size_t savedPurseKeys = 28;
// Entries 0 to 27 are written by setSaveKeys; entry 28, boken_sokudo, is not. A new key to be
// written goes before it, with savedPurseKeys raised by one; added after it, the key would be read
// but not saved.
const std::vector<Field<PurseRecord>>& purseFields() {
  namespace K = SaveKeys;
  using F = Field<PurseRecord>;
  static const std::vector<F> fields = [] {
    std::vector<F> v = {
        {K::point, [](PurseRecord& p) -> int& { return p.point; }},
        {K::kakutokuPoint, [](PurseRecord& p) -> int& { return p.kakutokuPoint; }},
        {K::ishi1, [](PurseRecord& p) -> int& { return p.ishi[1]; }},
        {K::kakutokuIshi1, [](PurseRecord& p) -> int& { return p.kakutokuIshi[1]; }},
        {K::ishi2, [](PurseRecord& p) -> int& { return p.ishi[2]; }},
        {K::kakutokuIshi2, [](PurseRecord& p) -> int& { return p.kakutokuIshi[2]; }},
        {K::ishi3, [](PurseRecord& p) -> int& { return p.ishi[3]; }},
        {K::kakutokuIshi3, [](PurseRecord& p) -> int& { return p.kakutokuIshi[3]; }},
        {K::item1, [](PurseRecord& p) -> int& { return p.item[1]; }},
        {K::kakutokuItem1, [](PurseRecord& p) -> int& { return p.kakutokuItem[1]; }},
        {K::item2, [](PurseRecord& p) -> int& { return p.item[2]; }},
        {K::kakutokuItem2, [](PurseRecord& p) -> int& { return p.kakutokuItem[2]; }},
        {K::now_stage, [](PurseRecord& p) -> int& { return p.now_stage; }},
        {K::allClear, [](PurseRecord& p) -> int& { return p.allClear; }},
        {K::clearPopDisp, [](PurseRecord& p) -> int& { return p.clearPopDisp; }},
        {K::takara(1), [](PurseRecord& p) -> int& { return p.takara[1]; }},
        {K::takara(2), [](PurseRecord& p) -> int& { return p.takara[2]; }},
        {K::takara(3), [](PurseRecord& p) -> int& { return p.takara[3]; }},
        {K::takara(4), [](PurseRecord& p) -> int& { return p.takara[4]; }},
        {K::takara(5), [](PurseRecord& p) -> int& { return p.takara[5]; }},
        {K::takara(6), [](PurseRecord& p) -> int& { return p.takara[6]; }},
        {K::takara(7), [](PurseRecord& p) -> int& { return p.takara[7]; }},
        {K::takara(8), [](PurseRecord& p) -> int& { return p.takara[8]; }},
        {K::takara(9), [](PurseRecord& p) -> int& { return p.takara[9]; }},
        {K::day, [](PurseRecord& p) -> int& { return p.day; }},
        {K::yushaNum, [](PurseRecord& p) -> int& { return p.yushaNum; }},
        {K::bokenStat, [](PurseRecord& p) -> int& { return p.bokenStat; }},
        {K::selectStageNo, [](PurseRecord& p) -> int& { return p.selectStageNo; }},
        {K::boken_sokudo, [](PurseRecord& p) -> int& { return p.boken_sokudo; }},
    };
    return v;
  }();
  return fields;
}

// A hero store's keys: first the ones every write of a hero on the
// expedition sets, in that order, then the fought monster's HP (set only
// during a fight), then the ones the castle wrote when it made the hero.
constexpr std::size_t heroWalkKeys = 12;
constexpr std::size_t heroFightKey = heroWalkKeys;
// writeHero depends on these positions: stat must stay at 0, the other walk keys at 1 to 11 and
// mons_hp_now at 12. The four after that are read by readHero and left alone by writeHero.
const std::vector<Field<HeroRecord>>& heroFields() {
  namespace H = HeroKeys;
  using F = Field<HeroRecord>;
  static const std::vector<F> fields = {
      {H::stat, [](HeroRecord& h) -> int& { return h.stat; }},
      {H::zemoNo, [](HeroRecord& h) -> int& { return h.zemoNo; }},
      {H::x, [](HeroRecord& h) -> int& { return h.x; }},
      {H::totalX, [](HeroRecord& h) -> int& { return h.totalX; }},
      {H::hp_max, [](HeroRecord& h) -> int& { return h.hp_max; }},
      {H::hp_now, [](HeroRecord& h) -> int& { return h.hp_now; }},
      {H::monsFlg(1), [](HeroRecord& h) -> int& { return h.monsFlg[1]; }},
      {H::monsFlg(2), [](HeroRecord& h) -> int& { return h.monsFlg[2]; }},
      {H::monsFlg(3), [](HeroRecord& h) -> int& { return h.monsFlg[3]; }},
      {H::monsVsFlg, [](HeroRecord& h) -> int& { return h.monsVsFlg; }},
      {H::moveDotti, [](HeroRecord& h) -> int& { return h.moveDotti; }},
      {H::doPing, [](HeroRecord& h) -> int& { return h.doPing; }},
      {H::mons_hp_now, [](HeroRecord& h) -> int& { return h.mons_hp_now; }},
      {H::murabitoNo, [](HeroRecord& h) -> int& { return h.murabitoNo; }},
      {H::murabitoLv, [](HeroRecord& h) -> int& { return h.murabitoLv; }},
      {H::soubiNo, [](HeroRecord& h) -> int& { return h.soubiNo; }},
      {H::soubiRank, [](HeroRecord& h) -> int& { return h.soubiRank; }},
  };
  return fields;
}

// A floor's keys in the floor store, in the order they are written: item
// places 1 to 4 (number and state), then monsters 1 to 3 (state and HP).
constexpr std::size_t floorKeys = 14;
struct FloorField {
  Field<FloorRecord> field;
  int place = 0;  // the item place, 0 for a monster's key
};
// Built for all floors on the first call and shared afterwards. f must lie in 1 to
// Limits::zemoMax, which can be at most 10 for the 11 slots; slot 0 stays empty, so floor numbers
// index directly.
const std::vector<FloorField>& floorFields(int f) {
  static const std::array<std::vector<FloorField>, 11> floors = [] {
    std::array<std::vector<FloorField>, 11> all;
    using F = Field<FloorRecord>;
    for (int n = 1; n <= Limits::zemoMax; ++n) {
      auto& v = all[n];
      // The empty entry at 0 lets place and monster numbers, which start at 1, index these arrays.
      // Its accessor is null, so the loops below must start at 1 too.
      const F itemNo[] = {
          {{}, nullptr},
          {StageKeys::itemNo(n, 1), [](FloorRecord& r) -> int& { return r.itemNo[1]; }},
          {StageKeys::itemNo(n, 2), [](FloorRecord& r) -> int& { return r.itemNo[2]; }},
          {StageKeys::itemNo(n, 3), [](FloorRecord& r) -> int& { return r.itemNo[3]; }},
          {StageKeys::itemNo(n, 4), [](FloorRecord& r) -> int& { return r.itemNo[4]; }}};
      const F itemStat[] = {
          {{}, nullptr},
          {StageKeys::itemStat(n, 1), [](FloorRecord& r) -> int& { return r.itemStat[1]; }},
          {StageKeys::itemStat(n, 2), [](FloorRecord& r) -> int& { return r.itemStat[2]; }},
          {StageKeys::itemStat(n, 3), [](FloorRecord& r) -> int& { return r.itemStat[3]; }},
          {StageKeys::itemStat(n, 4), [](FloorRecord& r) -> int& { return r.itemStat[4]; }}};
      const F monsStat[] = {
          {{}, nullptr},
          {StageKeys::monsStat(n, 1), [](FloorRecord& r) -> int& { return r.monsStat[1]; }},
          {StageKeys::monsStat(n, 2), [](FloorRecord& r) -> int& { return r.monsStat[2]; }},
          {StageKeys::monsStat(n, 3), [](FloorRecord& r) -> int& { return r.monsStat[3]; }}};
      const F monsHp[] = {
          {{}, nullptr},
          {StageKeys::monsHpNow(n, 1), [](FloorRecord& r) -> int& { return r.monsHp[1]; }},
          {StageKeys::monsHpNow(n, 2), [](FloorRecord& r) -> int& { return r.monsHp[2]; }},
          {StageKeys::monsHpNow(n, 3), [](FloorRecord& r) -> int& { return r.monsHp[3]; }}};
      for (int i = 1; i <= 4; ++i) {
        v.push_back({itemNo[i], i});
        v.push_back({itemStat[i], i});
      }
      for (int k = 1; k <= 3; ++k) {
        v.push_back({monsStat[k], 0});
        v.push_back({monsHp[k], 0});
      }
    }
    return all;
  }();
  return floors[static_cast<std::size_t>(f)];
}

// A store whose memory matches what it last wrote has nothing to write.
void flushChanged(platform::Store& store) {
  if (store.dirty()) store.flush();
}

// A key the game never wrote stays absent while its value is 0. Most keys
// hold what they are given already, which one look-up settles.
void put(platform::Store& store, const std::string& key, int value) {
  if (store.get(key) == value) return;
  if (value == 0 && !store.has(key)) return;
  store.set(key, value);
}

}  // namespace

ExpeditionSave::ExpeditionSave(platform::Store& so, std::array<platform::Store*, 5> yusha,
                               platform::Store& stageSo)
    : so_(so), yusha_(yusha), stageSo_(stageSo) {}

// GameState::open() must have run first: until then floors() would dereference a null pointer and
// the hero stores would all be null.
ExpeditionSave::ExpeditionSave(GameState& state)
    : ExpeditionSave(state.save(), state.heroStores(), state.floors()) {}

PurseRecord ExpeditionSave::readPurse(const platform::Store& so) {
  PurseRecord p;
  readFields(so, purseFields(), p);
  return p;
}

HeroRecord ExpeditionSave::readHero(const platform::Store& yusha) {
  HeroRecord h;
  readFields(yusha, heroFields(), h);
  return h;
}

ExpeditionRecord ExpeditionSave::read() const {
  ExpeditionRecord s;
  s.purse = readPurse(so_);
  for (int slot = 1; slot <= Limits::yushaMax; ++slot) {
    if (yusha_[slot] != nullptr) s.heroes[slot] = readHero(*yusha_[slot]);
  }
  for (int f = 1; f <= Limits::zemoMax; ++f) {
    for (const FloorField& k : floorFields(f)) {
      k.field.at(s.floors[f]) = readInt(stageSo_, k.field.key);
    }
  }
  // With any other bokenStat, storesAgree keeps its default. The second argument says whether the
  // floor store holds any key, which the records cannot show, as an absent key and a stored 0 read
  // alike.
  if (s.purse.bokenStat == 1) {
    s.storesAgree = ExpeditionCheck::disagreement(s, !stageSo_.data().empty()).empty();
  }
  return s;
}

void ExpeditionSave::write(const ExpeditionWrites& writes) {
  for (const ExpeditionWrite& w : writes) {
    // Each write finishes, flush included, before the next begins. The last branch takes whatever
    // is not named above it, now EndWrite alone; another variant type needs a branch of its own,
    // or one with a purse would clear the stores.
    std::visit(
        [this](const auto& a) {
          using T = std::decay_t<decltype(a)>;
          if constexpr (std::is_same_v<T, SaveWrite>) {
            writeSave(a.purse);
          } else if constexpr (std::is_same_v<T, HeroWrite>) {
            writeHero(a.slot, a.hero);
          } else if constexpr (std::is_same_v<T, FloorsWrite>) {
            writeFloors(a.floors);
          } else {
            endExpedition(a.purse);
          }
        },
        w);
  }
}

// Sets keys without flushing, which is left to the callers. If only point went from 100 to 150 and
// nothing else touched the store, put() is called once; after a foreign write all 28 keys are
// compared with the store again.
void ExpeditionSave::setSaveKeys(const PurseRecord& p) {
  const auto& fields = purseFields();
  // With nothing written to the store since the last time, a key given the
  // same value again would change nothing.
  SaveShadow& shadow = saveShadow_;
  const bool unchanged = shadow.known && so_.changes() == shadow.changes;
  if (unchanged && shadow.was == p) return;
  for (std::size_t i = 0; i < savedPurseKeys; ++i) {
    const int value = valueOf(p, fields[i]);
    if (unchanged && valueOf(shadow.was, fields[i]) == value) continue;
    put(so_, fields[i].key, value);
  }
  shadow.was = p;
  shadow.known = true;
  // Taken after the puts so that this call's own changes are included. Read earlier, the count
  // would look like a foreign write next time and the shadow would save nothing.
  shadow.changes = so_.changes();
}

void ExpeditionSave::writeSave(const PurseRecord& purse) {
  setSaveKeys(purse);
  flushChanged(so_);
}

void ExpeditionSave::writeFloors(const FloorRecords& floors) {
  for (int f = 1; f <= Limits::zemoMax; ++f) {
    const FloorRecord& fl = floors[f];
    FloorShadow& shadow = floorShadow_[f];
    if (shadow.known && shadow.was == fl) continue;
    // Place 4 takes part only when its item number is 12. Monster keys carry place 0 and pass the
    // test below either way, so a floor offers 14 keys with place 4 and 12 without.
    const int used = fl.itemNo[4] == 12 ? 4 : 3;
    const auto& fields = floorFields(f);
    for (std::size_t i = 0; i < floorKeys; ++i) {
      if (fields[i].place > used) continue;
      const int value = valueOf(fl, fields[i].field);
      // With no known shadow every key on offer is set, zeros included. Later, a monster whose HP
      // falls from 30 to 25 costs one key.
      if (!shadow.known || valueOf(shadow.was, fields[i].field) != value) {
        stageSo_.set(fields[i].field.key, value);
      }
    }
    shadow.was = fl;
    shadow.known = true;
  }
  flushChanged(stageSo_);
}

void ExpeditionSave::writeHero(int slot, const HeroRecord& hero) {
  platform::Store* store = yusha_[slot];
  if (store == nullptr) return;
  HeroShadow& shadow = heroShadow_[slot];
  const auto& fields = heroFields();
  if (hero.stat == 9) {
    store->set(fields[0].key, 9);
    // The shadow no longer matches the stored stat; dropping it makes the next write with stat 1
    // or 2 set all 12 walk keys.
    shadow.known = false;
  } else if (hero.stat == 1 || hero.stat == 2) {
    if (!shadow.known || !(shadow.was == hero)) {
      for (std::size_t i = 0; i < heroWalkKeys; ++i) {
        const int value = valueOf(hero, fields[i]);
        if (!shadow.known || valueOf(shadow.was, fields[i]) != value) {
          store->set(fields[i].key, value);
        }
      }
    }
    shadow.was = hero;
    shadow.known = true;
    // Set without asking the shadow, which also remembers HP from writes outside a fight. Had it
    // seen 40 then and the fight opened at 40, a comparison would find no change although the key
    // was not given that value.
    if (hero.monsVsFlg > 0) store->set(fields[heroFightKey].key, hero.mons_hp_now);
  } else {
    // A waiting hero stands nowhere yet: whatever an earlier expedition left
    // of its walk and fight reads 0 again.
    for (std::size_t i = 0; i <= heroFightKey; ++i) {
      if (store->getInt(fields[i].key) != 0) store->set(fields[i].key, 0);
    }
    shadow.known = false;
  }
  flushChanged(*store);
}

void ExpeditionSave::endExpedition(const PurseRecord& purse) {
  // Left in place, these shadows would make the next expedition skip floors and hero keys that
  // match the old ones, although the stores are emptied below. The save store is not cleared, so
  // its shadow stays.
  floorShadow_ = {};
  heroShadow_ = {};
  // The purse is written as given: zeroing the takings and raising the day is up to the caller.
  setSaveKeys(purse);
  so_.flush();
  for (int slot = 1; slot <= Limits::yushaMax; ++slot) {
    if (yusha_[slot] == nullptr) continue;
    yusha_[slot]->clear();
    yusha_[slot]->flush();
  }
  stageSo_.clear();
  stageSo_.flush();
}
