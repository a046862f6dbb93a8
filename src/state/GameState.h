#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "data/Limits.h"
#include "platform/store/Store.h"
#include "platform/store/StoreMedium.h"
#include "platform/store/StoreSet.h"
#include "state/SaveData.h"

// The game's six stores and the order their writes reach the medium: the save
// store "zemo", the hero stores "zemoyusha1" to "zemoyusha4" and the floor
// store "zemostage". The save store opens first and is checked at once (the
// sound presets read it before anything else); open() brings in the rest.
class GameState {
 public:
  explicit GameState(std::shared_ptr<platform::StoreMedium> medium);

  // Writes the first-run defaults when the save store has none, opens the
  // hero and floor stores, checks them, and states the flush order.
  void open();

  platform::Store& save() { return *save_; }
  const platform::Store& save() const { return *save_; }
  // Hero store n, 1 to 4.
  platform::Store& hero(int n) { return *heroes_[n]; }
  const platform::Store& hero(int n) const { return *heroes_[n]; }
  // `[1]` to `[4]` the hero stores, `[0]` null.
  std::array<platform::Store*, Limits::yushaMax + 1> heroStores();
  platform::Store& floors() { return *floors_; }
  const platform::Store& floors() const { return *floors_; }
  // The open store of that name, or null.
  platform::Store* byName(const std::string& name);

  // From now on the stores are written on a thread of their own, in the
  // same order, so that flushes never hold up a tick. Called before open().
  void writeInBackground();
  // Flushes every store with pending writes, in the stated order: at the end
  // of each tick, and at once where a write must reach the disk now. Written
  // in the background, they reach the disk in that order soon after.
  void flush() { stores_.flushDirty(); }
  // Flushes, and returns once everything flushed so far has reached the
  // disk: going to the background and quitting, where the app may be killed.
  void flushAndWait();
  // Returns once everything flushed so far has reached the disk.
  void waitForWrites() { stores_.waitForWrites(); }
  const platform::StoreSet& stores() const { return stores_; }
  const std::shared_ptr<platform::StoreMedium>& medium() const { return medium_; }

  // The player's choices in the settings, each 0 or 1.
  enum class Setting { kSoundOff, kFastEquip, kFastExpedition, kNoFollow, kLanguage };
  // The values of kLanguage: 0, the environment's.
  static constexpr int kJapanese = 1;
  static constexpr int kEnglish = 2;

  // Typed reads of the save store, for the screens: each reads the stored
  // value as the integer rule gives it (absent reads as 0).
  std::int64_t gold() const;
  // Stones of kind 1 (bronze) to 3 (gold).
  std::int64_t stones(int kind) const;
  // Items of kind 1 or 2.
  std::int64_t items(int kind) const;
  std::int64_t day() const;
  int shiroRank() const;
  int yushaNum() const;
  // The newest level opened.
  int nowStage() const;
  // 0 not asked yet, 1 promised, 2 rewarded, 9 declined.
  int review() const;
  bool greeted() const;
  // The level-clear notice still to show: 0 none, 1 a level, 2 the last one.
  int clearNotice() const;
  int setting(Setting which) const;
  bool designUnlocked(int soubiNo) const;
  // The rank of a design, 0 to the highest.
  int designRank(int soubiNo) const;
  int ownedCount() const;
  // Owned entry k, 1 to 20.
  SaveData::ShojiSoubi owned(int k) const;
  // The villager look of hero n, 1 to 4.
  int heroVillager(int n) const;

  // The save key that holds a setting.
  static const char* settingKey(Setting which);

 private:
  std::shared_ptr<platform::StoreMedium> medium_;
  std::unique_ptr<platform::Store> save_;
  std::array<std::unique_ptr<platform::Store>, Limits::yushaMax + 1> heroes_;
  std::unique_ptr<platform::Store> floors_;
  platform::StoreSet stores_;
  // Declared last: it writes what is queued before the stores go.
  std::unique_ptr<platform::StoreWriter> writer_;
};
