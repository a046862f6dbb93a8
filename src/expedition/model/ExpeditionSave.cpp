/*
 * Reads an expedition back from its stores and writes its progress to them: one store for the
 * purse, one per hero slot and one for the floors. The write methods compare each value with a
 * shadow of what was last written, set the keys that differ and flush a store only when it has
 * changes. The shadows hold only as long as the stores keep their contents, so endExpedition drops
 * those of the heroes and floors before it empties their stores.
 */
#include "expedition/model/ExpeditionSave.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "state/SaveKeys.h"

ExpeditionSave::ExpeditionSave(platform::Store& so, std::array<platform::Store*, 5> yusha,
                               platform::Store& stageSo)
    : so_(so), yusha_(yusha), stageSo_(stageSo) {}

// A key read with the game's integer rule, held to the range the rules count in.
int ExpeditionSave::read(const platform::Store& store, const std::string& key) {
  // The store counts in 64 bits, and a plain cast would wrap: 3000000000 becomes 2147483647 here.
  return static_cast<int>(std::clamp<std::int64_t>(store.getInt(key), INT_MIN, INT_MAX));
}

Expedition::Stored ExpeditionSave::read() const {
  namespace K = SaveKeys;
  Expedition::Stored s;
  Expedition::Purse& p = s.purse;
  p.point = read(so_, K::point);
  p.kakutokuPoint = read(so_, K::kakutokuPoint);
  // The null entry fills index 0 so that the key numbers match the purse's, which start at 1.
  const char* ishi[] = {nullptr, K::ishi1, K::ishi2, K::ishi3};
  const char* kakutokuIshi[] = {nullptr, K::kakutokuIshi1, K::kakutokuIshi2, K::kakutokuIshi3};
  for (int n = 1; n <= 3; ++n) {
    p.ishi[n] = read(so_, ishi[n]);
    p.kakutokuIshi[n] = read(so_, kakutokuIshi[n]);
  }
  const char* item[] = {nullptr, K::item1, K::item2};
  const char* kakutokuItem[] = {nullptr, K::kakutokuItem1, K::kakutokuItem2};
  for (int n = 1; n <= 2; ++n) {
    p.item[n] = read(so_, item[n]);
    p.kakutokuItem[n] = read(so_, kakutokuItem[n]);
  }
  p.now_stage = read(so_, K::now_stage);
  p.allClear = read(so_, K::allClear);
  p.clearPopDisp = read(so_, K::clearPopDisp);
  for (int l = 1; l <= 9; ++l) p.takara[l] = read(so_, K::takara(l));
  p.day = read(so_, K::day);
  p.yushaNum = read(so_, K::yushaNum);
  p.bokenStat = read(so_, K::bokenStat);
  p.selectStageNo = read(so_, K::selectStageNo);
  // Read here but not among the keys setSaveKeys writes.
  p.boken_sokudo = read(so_, K::boken_sokudo);

  for (int slot = 1; slot <= 4; ++slot) {
    const platform::Store* y = yusha_[slot];
    // A slot without a store keeps the hero's initial values.
    if (y == nullptr) continue;
    namespace H = HeroKeys;
    Expedition::StoredHero& h = s.heroes[slot];
    h.stat = read(*y, H::stat);
    h.murabitoNo = read(*y, H::murabitoNo);
    h.murabitoLv = read(*y, H::murabitoLv);
    h.soubiNo = read(*y, H::soubiNo);
    h.soubiRank = read(*y, H::soubiRank);
    h.zemoNo = read(*y, H::zemoNo);
    h.x = read(*y, H::x);
    h.totalX = read(*y, H::totalX);
    h.hp_max = read(*y, H::hp_max);
    h.hp_now = read(*y, H::hp_now);
    for (int k = 1; k <= 3; ++k) h.monsFlg[k] = read(*y, H::monsFlg(k));
    h.monsVsFlg = read(*y, H::monsVsFlg);
    h.moveDotti = read(*y, H::moveDotti);
    h.doPing = read(*y, H::doPing);
    h.mons_hp_now = read(*y, H::mons_hp_now);
  }
  for (int f = 1; f <= 10; ++f) {
    Expedition::StoredFloor& fl = s.floors[f];
    for (int i = 1; i <= 4; ++i) {
      fl.itemNo[i] = read(stageSo_, StageKeys::itemNo(f, i));
      fl.itemStat[i] = read(stageSo_, StageKeys::itemStat(f, i));
    }
    for (int k = 1; k <= 3; ++k) {
      fl.monsStat[k] = read(stageSo_, StageKeys::monsStat(f, k));
      fl.monsHp[k] = read(stageSo_, StageKeys::monsHpNow(f, k));
    }
  }
  return s;
}

// A store whose memory matches what it last wrote has nothing to write.
void ExpeditionSave::flushChanged(platform::Store& store) {
  if (store.dirty()) store.flush();
}

// A key the game never wrote stays absent while its value is 0. Most keys
// hold what they are given already, which one look-up settles.
void ExpeditionSave::put(platform::Store& store, const std::string& key, int value) {
  if (store.get(key) == value) return;
  if (value == 0 && !store.has(key)) return;
  store.set(key, value);
}

namespace {

// The save store's expedition keys, in the order they are written, made once.
enum SaveKey {
  point,
  kakutokuPoint,
  ishi,  // 1 to 3
  // Each run starts where the one before ends: ishi is 2, so this is 5, item 8, kakutokuItem 10,
  // now_stage 12, takara 15, day 24 and saveKeyCount 28. A longer run needs its offset raised, or
  // two keys share a place.
  kakutokuIshi = ishi + 3,
  item = kakutokuIshi + 3,  // 1 and 2
  kakutokuItem = item + 2,
  now_stage = kakutokuItem + 2,
  allClear,
  clearPopDisp,
  takara,  // levels 1 to 9
  day = takara + 9,
  yushaNum,
  bokenStat,
  selectStageNo,
  saveKeyCount
};

const std::array<std::string, saveKeyCount>& saveKeys() {
  namespace K = SaveKeys;
  static const std::array<std::string, saveKeyCount> keys = [] {
    // Filled by name rather than by position; a new SaveKey needs a line here too, or its key
    // stays empty.
    std::array<std::string, saveKeyCount> k;
    k[point] = K::point;
    k[kakutokuPoint] = K::kakutokuPoint;
    const char* stones[] = {K::ishi1, K::ishi2, K::ishi3};
    const char* stonesWon[] = {K::kakutokuIshi1, K::kakutokuIshi2, K::kakutokuIshi3};
    for (int n = 0; n < 3; ++n) {
      k[ishi + n] = stones[n];
      k[kakutokuIshi + n] = stonesWon[n];
    }
    k[item] = K::item1;
    k[item + 1] = K::item2;
    k[kakutokuItem] = K::kakutokuItem1;
    k[kakutokuItem + 1] = K::kakutokuItem2;
    k[now_stage] = K::now_stage;
    k[allClear] = K::allClear;
    k[clearPopDisp] = K::clearPopDisp;
    // Level 1 sits at takara itself, hence the 1 taken off.
    for (int l = 1; l <= 9; ++l) k[takara + l - 1] = K::takara(l);
    k[day] = K::day;
    k[yushaNum] = K::yushaNum;
    k[bokenStat] = K::bokenStat;
    k[selectStageNo] = K::selectStageNo;
    return k;
  }();
  return keys;
}

// A hero store's keys, in the order writeHero writes them, made once.
enum HeroKey {
  heroStat,
  heroZemoNo,
  heroX,
  heroTotalX,
  heroHpMax,
  heroHpNow,
  heroMonsFlg,  // 1 to 3
  heroMonsVsFlg = heroMonsFlg + 3,
  heroMoveDotti,
  heroDoPing,
  heroKeyCount
};

const std::array<std::string, heroKeyCount>& heroKeys() {
  namespace H = HeroKeys;
  // Matched to HeroKey by position alone, so the two lists must change together. The fought
  // monster's health is not among them; writeHero sets it separately.
  static const std::array<std::string, heroKeyCount> keys = {
      H::stat,       H::zemoNo,     H::x,          H::totalX,    H::hp_max,    H::hp_now,
      H::monsFlg(1), H::monsFlg(2), H::monsFlg(3), H::monsVsFlg, H::moveDotti, H::doPing};
  return keys;
}

}  // namespace

void ExpeditionSave::setSaveKeys(const Expedition::Purse& p) {
  const auto& keys = saveKeys();
  // The shadow's size is fixed apart from the enum, so outgrowing it stops the build instead of
  // writing past the array.
  static_assert(saveKeyCount <= std::tuple_size_v<decltype(saveShadow_.values)>);
  // With nothing written to the store since the last time, a key given the
  // same value again would change nothing.
  SaveShadow& was = saveShadow_;
  const bool unchanged = was.known && so_.changes() == was.changes;
  auto give = [&](int key, int value) {
    // When the store has changed since, the shadow proves nothing, and put compares each value
    // with the store itself.
    if (unchanged && was.values[key] == value) return;
    put(so_, keys[key], value);
    was.values[key] = value;
  };
  give(point, p.point);
  give(kakutokuPoint, p.kakutokuPoint);
  for (int n = 1; n <= 3; ++n) {
    give(ishi + n - 1, p.ishi[n]);
    give(kakutokuIshi + n - 1, p.kakutokuIshi[n]);
  }
  for (int n = 1; n <= 2; ++n) {
    give(item + n - 1, p.item[n]);
    give(kakutokuItem + n - 1, p.kakutokuItem[n]);
  }
  give(now_stage, p.now_stage);
  give(allClear, p.allClear);
  give(clearPopDisp, p.clearPopDisp);
  for (int l = 1; l <= 9; ++l) give(takara + l - 1, p.takara[l]);
  give(day, p.day);
  give(yushaNum, p.yushaNum);
  give(bokenStat, p.bokenStat);
  give(selectStageNo, p.selectStageNo);
  was.known = true;
  // Taken after the keys are given, so that the writes made just above do not count as a change
  // next time.
  was.changes = so_.changes();
}

void ExpeditionSave::writeSave(const Expedition& e) {
  setSaveKeys(e.purse());
  flushChanged(so_);
}

void ExpeditionSave::writeFloor(const Expedition& e) {
  for (int f = 1; f <= 10; ++f) {
    const Expedition::Floor& fl = e.floor(f);
    FloorShadow& was = floorShadow_[f];
    // The fourth place is written only when it holds kind 12; otherwise its keys are left alone.
    const int used = fl.coinDiv[4] == 12 ? 4 : 3;
    for (int i = 1; i <= used; ++i) {
      if (!was.known || was.itemNo[i] != fl.coinDiv[i]) {
        stageSo_.set(StageKeys::itemNo(f, i), fl.coinDiv[i]);
      }
      if (!was.known || was.itemStat[i] != fl.coinStat[i]) {
        stageSo_.set(StageKeys::itemStat(f, i), fl.coinStat[i]);
      }
      was.itemNo[i] = fl.coinDiv[i];
      was.itemStat[i] = fl.coinStat[i];
    }
    for (int k = 1; k <= 3; ++k) {
      const Expedition::Mons& m = fl.mons[k];
      // Beaten (1) and faded out (2) are stored alike, so the end of a fade causes no write.
      const int stat = m.stat == 0 ? 0 : 1;
      if (!was.known || was.monsStat[k] != stat) stageSo_.set(StageKeys::monsStat(f, k), stat);
      if (!was.known || was.monsHp[k] != m.hp_now) {
        stageSo_.set(StageKeys::monsHpNow(f, k), m.hp_now);
      }
      was.monsStat[k] = stat;
      was.monsHp[k] = m.hp_now;
    }
    // Until this is set, each value counts as changed, so the first pass writes the floor in full.
    was.known = true;
  }
  flushChanged(stageSo_);
}

void ExpeditionSave::writeHero(const Expedition& e, int slot) {
  platform::Store* store = yusha_[slot];
  if (store == nullptr) return;
  namespace H = HeroKeys;
  const Expedition::Yusha& y = e.yusha(slot);
  HeroShadow& was = heroShadow_[slot];
  const auto& keys = heroKeys();
  // Hides the member function of the same name and differs from it: a 0 is written even where the
  // key is absent.
  auto put = [&](int key, int value) {
    if (!was.known || was.values[key] != value) store->set(keys[key], value);
    was.values[key] = value;
  };
  // Of a hero with stat 9 only the stat is stored, and forgetting the shadow makes a later write
  // give the whole set again. Stats other than 9, 1 and 2 set nothing.
  if (y.stat == 9) {
    store->set(keys[heroStat], 9);
    was.known = false;
  } else if (y.stat == 1 || y.stat == 2) {
    put(heroStat, y.stat);
    put(heroZemoNo, y.zemoNo);
    put(heroX, y.x);
    put(heroTotalX, y.totalX);
    put(heroHpMax, y.hp_max);
    put(heroHpNow, y.hp_now);
    for (int k = 1; k <= 3; ++k) put(heroMonsFlg + k - 1, y.monsFlg[k]);
    put(heroMonsVsFlg, y.monsVsFlg);
    put(heroMoveDotti, y.moveDotti);
    put(heroDoPing, y.doPing);
    was.known = true;
    // This health belongs to the monster and has no shadow, so it is set on every write during a
    // fight.
    if (y.monsVsFlg > 0) {
      store->set(H::mons_hp_now, e.floor(y.zemoNo).mons[y.monsVsFlg].hp_now);
    }
  }
  flushChanged(*store);
}

void ExpeditionSave::endExpedition(const Expedition& e) {
  // The stores are about to be emptied. A shadow kept past that would make the next expedition
  // skip values that happen to match, leaving their keys missing.
  floorShadow_ = {};
  heroShadow_ = {};
  setSaveKeys(e.purse());
  // The purse is flushed before anything is cleared, so a stop partway does not lose the winnings
  // along with the expedition.
  so_.flush();
  for (int slot = 1; slot <= 4; ++slot) {
    if (yusha_[slot] == nullptr) continue;
    yusha_[slot]->clear();
    yusha_[slot]->flush();
  }
  stageSo_.clear();
  stageSo_.flush();
}

void ExpeditionSave::leaveForCastle(const Expedition& e) {
  endExpedition(e);
}
