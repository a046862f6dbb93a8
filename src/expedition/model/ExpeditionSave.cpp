#include "expedition/model/ExpeditionSave.h"

#include <string>

ExpeditionSave::ExpeditionSave(platform::Store& so, std::array<platform::Store*, 5> yusha,
                               platform::Store& stageSo)
    : so_(so), yusha_(yusha), stageSo_(stageSo) {}

namespace {

std::string itemKey(int f, int i, const char* what) {
  return std::to_string(f) + "-item" + std::to_string(i) + what;
}
std::string monsKey(int f, int k, const char* what) {
  return std::to_string(f) + "-" + std::to_string(k) + what;
}

}  // namespace

Expedition::Stored ExpeditionSave::read() const {
  Expedition::Stored s;
  Expedition::Purse& p = s.purse;
  p.point = so_.getInt("point");
  p.kakutokuPoint = so_.getInt("kakutokuPoint");
  for (int n = 1; n <= 3; ++n) {
    p.ishi[n] = so_.getInt("ishi" + std::to_string(n));
    p.kakutokuIshi[n] = so_.getInt("kakutokuIshi" + std::to_string(n));
  }
  for (int n = 1; n <= 2; ++n) {
    p.item[n] = so_.getInt("item" + std::to_string(n));
    p.kakutokuItem[n] = so_.getInt("kakutokuItem" + std::to_string(n));
  }
  p.now_stage = so_.getInt("now_stage");
  p.allClear = so_.getInt("allClear");
  p.clearPopDisp = so_.getInt("clearPopDisp");
  for (int l = 1; l <= 9; ++l) p.takara[l] = so_.getInt("takara" + std::to_string(l));
  p.day = so_.getInt("day");
  p.yushaNum = so_.getInt("yushaNum");
  p.bokenStat = so_.getInt("bokenStat");
  p.selectStageNo = so_.getInt("selectStageNo");
  p.boken_sokudo = so_.getInt("boken_sokudo");

  for (int slot = 1; slot <= 4; ++slot) {
    const platform::Store* y = yusha_[slot];
    if (y == nullptr) continue;
    Expedition::StoredHero& h = s.heroes[slot];
    h.stat = y->getInt("stat");
    h.murabitoNo = y->getInt("murabitoNo");
    h.murabitoLv = y->getInt("murabitoLv");
    h.soubiNo = y->getInt("soubiNo");
    h.soubiRank = y->getInt("soubiRank");
    h.zemoNo = y->getInt("zemoNo");
    h.x = y->getInt("x");
    h.totalX = y->getInt("totalX");
    h.hp_max = y->getInt("hp_max");
    h.hp_now = y->getInt("hp_now");
    for (int k = 1; k <= 3; ++k) h.monsFlg[k] = y->getInt("mons" + std::to_string(k) + "Flg");
    h.monsVsFlg = y->getInt("monsVsFlg");
    h.moveDotti = y->getInt("moveDotti");
    h.doPing = y->getInt("doPing");
    h.mons_hp_now = y->getInt("mons_hp_now");
  }
  for (int f = 1; f <= 10; ++f) {
    Expedition::StoredFloor& fl = s.floors[f];
    for (int i = 1; i <= 4; ++i) {
      fl.itemNo[i] = stageSo_.getInt(itemKey(f, i, "No"));
      fl.itemStat[i] = stageSo_.getInt(itemKey(f, i, "Stat"));
    }
    for (int k = 1; k <= 3; ++k) {
      fl.monsStat[k] = stageSo_.getInt(monsKey(f, k, "stat"));
      fl.monsHp[k] = stageSo_.getInt(monsKey(f, k, "hp_now"));
    }
  }
  return s;
}

void ExpeditionSave::flush(platform::Store& store) {
  store.flush();
  if (onFlush) onFlush(store);
}

// Keys are written only when their value changes, so a key the game never
// wrote stays absent.
void ExpeditionSave::put(platform::Store& store, const std::string& key, int value) {
  if (!store.has(key) && value == 0) return;
  if (store.has(key) && store.get(key).is_number_integer() && store.getInt(key) == value) return;
  store.set(key, value);
}

void ExpeditionSave::setSaveKeys(const Expedition::Purse& p) {
  put(so_, "point", p.point);
  put(so_, "kakutokuPoint", p.kakutokuPoint);
  for (int n = 1; n <= 3; ++n) {
    put(so_, "ishi" + std::to_string(n), p.ishi[n]);
    put(so_, "kakutokuIshi" + std::to_string(n), p.kakutokuIshi[n]);
  }
  for (int n = 1; n <= 2; ++n) {
    put(so_, "item" + std::to_string(n), p.item[n]);
    put(so_, "kakutokuItem" + std::to_string(n), p.kakutokuItem[n]);
  }
  put(so_, "now_stage", p.now_stage);
  put(so_, "allClear", p.allClear);
  put(so_, "clearPopDisp", p.clearPopDisp);
  for (int l = 1; l <= 9; ++l) put(so_, "takara" + std::to_string(l), p.takara[l]);
  put(so_, "day", p.day);
  put(so_, "yushaNum", p.yushaNum);
  put(so_, "bokenStat", p.bokenStat);
  put(so_, "selectStageNo", p.selectStageNo);
}

void ExpeditionSave::writeSave(const Expedition& e) {
  setSaveKeys(e.purse());
  flush(so_);
}

void ExpeditionSave::writeFloor(const Expedition& e) {
  for (int f = 1; f <= 10; ++f) {
    const Expedition::Floor& fl = e.floor(f);
    const int used = fl.coinDiv[4] == 12 ? 4 : 3;
    for (int i = 1; i <= used; ++i) {
      stageSo_.set(itemKey(f, i, "No"), fl.coinDiv[i]);
      stageSo_.set(itemKey(f, i, "Stat"), fl.coinStat[i]);
    }
    for (int k = 1; k <= 3; ++k) {
      const Expedition::Mons& m = fl.mons[k];
      stageSo_.set(monsKey(f, k, "stat"), m.stat == 0 ? 0 : 1);
      stageSo_.set(monsKey(f, k, "hp_now"), m.hp_now);
    }
  }
  flush(stageSo_);
}

void ExpeditionSave::writeHero(const Expedition& e, int slot) {
  platform::Store* store = yusha_[slot];
  if (store == nullptr) return;
  const Expedition::Yusha& y = e.yusha(slot);
  if (y.stat == 9) {
    store->set("stat", 9);
  } else if (y.stat == 1 || y.stat == 2) {
    store->set("stat", y.stat);
    store->set("zemoNo", y.zemoNo);
    store->set("x", y.x);
    store->set("totalX", y.totalX);
    store->set("hp_max", y.hp_max);
    store->set("hp_now", y.hp_now);
    for (int k = 1; k <= 3; ++k) store->set("mons" + std::to_string(k) + "Flg", y.monsFlg[k]);
    store->set("monsVsFlg", y.monsVsFlg);
    store->set("moveDotti", y.moveDotti);
    store->set("doPing", y.doPing);
    if (y.monsVsFlg > 0) store->set("mons_hp_now", e.floor(y.zemoNo).mons[y.monsVsFlg].hp_now);
  }
  flush(*store);
}

void ExpeditionSave::endExpedition(const Expedition& e) {
  setSaveKeys(e.purse());
  flush(so_);
  for (int slot = 1; slot <= 4; ++slot) {
    if (yusha_[slot] == nullptr) continue;
    yusha_[slot]->clear();
    flush(*yusha_[slot]);
  }
  stageSo_.clear();
  flush(stageSo_);
}

void ExpeditionSave::leaveForCastle(const Expedition& e) {
  endExpedition(e);
}
