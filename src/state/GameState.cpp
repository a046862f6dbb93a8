#include "state/GameState.h"

#include <algorithm>
#include <vector>

#include "state/SaveData.h"
#include "state/SaveKeys.h"

GameState::GameState(std::shared_ptr<platform::StoreMedium> medium)
    : medium_(std::move(medium)),
      save_(std::make_unique<platform::Store>(SaveData::saveStoreName, medium_)) {
  // The save store's values are made sound before anything reads them.
  SaveData::checkSaveStore(*save_);
}

void GameState::writeInBackground() {
  if (writer_) return;
  writer_ = std::make_unique<platform::StoreWriter>();
  save_->setWriter(writer_.get());
  stores_.setWriter(writer_.get());
}

void GameState::flushAndWait() {
  flush();
  stores_.waitForWrites();
}

void GameState::open() {
  const bool firstRun = save_->getInt(SaveKeys::ini) == 0;
  if (firstRun) SaveData::writeFirstRunDefaults(*save_);
  std::vector<platform::Store*> heroes;
  for (int n = 1; n <= Limits::yushaMax; ++n) {
    heroes_[n] = std::make_unique<platform::Store>(SaveData::yushaStoreName(n), medium_);
    heroes_[n]->setWriter(writer_.get());
    if (firstRun) heroes_[n]->flush();
    heroes.push_back(heroes_[n].get());
  }
  floors_ = std::make_unique<platform::Store>(SaveData::stageStoreName, medium_);
  floors_->setWriter(writer_.get());
  if (firstRun) floors_->flush();
  SaveData::checkHeroStores(*save_, heroes);
  SaveData::checkStageStore(*floors_);

  // Flush order at the end of a tick. Hero stores before the save store: a
  // villager registered as hero N is on disk before yushaNum counts it and
  // before its equipment leaves the owned list. The floor store last. A
  // running expedition does not rely on this order: its rules flush their own
  // stores as they change (a floor's taken place first, its reward straight
  // after, a resume paying what the floor shows won and the takings lack),
  // and its start flag goes after its floors and heroes.
  for (auto* hero : heroes) stores_.add(*hero);
  stores_.add(*save_);
  stores_.add(*floors_);
}

std::array<platform::Store*, Limits::yushaMax + 1> GameState::heroStores() {
  std::array<platform::Store*, Limits::yushaMax + 1> out{};
  for (int n = 1; n <= Limits::yushaMax; ++n) out[n] = heroes_[n].get();
  return out;
}

platform::Store* GameState::byName(const std::string& name) {
  for (platform::Store* s : stores_.stores())
    if (s->name() == name) return s;
  if (save_ && save_->name() == name) return save_.get();
  return nullptr;
}

std::int64_t GameState::gold() const {
  return save_->getInt(SaveKeys::point);
}

std::int64_t GameState::stones(int kind) const {
  static constexpr const char* keys[] = {SaveKeys::ishi1, SaveKeys::ishi2, SaveKeys::ishi3};
  return kind >= 1 && kind <= 3 ? save_->getInt(keys[kind - 1]) : 0;
}

std::int64_t GameState::items(int kind) const {
  return save_->getInt(kind == 1 ? SaveKeys::item1 : SaveKeys::item2);
}

std::int64_t GameState::day() const {
  return save_->getInt(SaveKeys::day);
}

int GameState::shiroRank() const {
  return static_cast<int>(save_->getInt(SaveKeys::shiroRank));
}

int GameState::yushaNum() const {
  return static_cast<int>(save_->getInt(SaveKeys::yushaNum));
}

int GameState::nowStage() const {
  return static_cast<int>(save_->getInt(SaveKeys::now_stage));
}

int GameState::review() const {
  return static_cast<int>(save_->getInt(SaveKeys::review));
}

bool GameState::greeted() const {
  return save_->getInt(SaveKeys::firstFlg) != 0;
}

int GameState::clearNotice() const {
  return static_cast<int>(save_->getInt(SaveKeys::clearPopDisp));
}

int GameState::setting(Setting which) const {
  return static_cast<int>(save_->getInt(settingKey(which)));
}

const char* GameState::settingKey(Setting which) {
  switch (which) {
    case Setting::kSoundOff:
      return SaveKeys::soundNg;
    case Setting::kFastEquip:
      return SaveKeys::soubi_sokudo;
    case Setting::kFastExpedition:
      return SaveKeys::boken_sokudo;
    case Setting::kNoFollow:
      return SaveKeys::tuibiNg;
    case Setting::kLanguage:
      return SaveKeys::lang;
  }
  return SaveKeys::soundNg;
}

bool GameState::designUnlocked(int soubiNo) const {
  return save_->getInt(SaveKeys::soubi_kaihou(soubiNo)) == 1;
}

int GameState::designRank(int soubiNo) const {
  return std::clamp(static_cast<int>(save_->getInt(SaveKeys::soubi_rank(soubiNo))), 0,
                    Limits::rankMax);
}

int GameState::ownedCount() const {
  return SaveData::shojiSoubiCount(*save_);
}

SaveData::ShojiSoubi GameState::owned(int k) const {
  return SaveData::shojiSoubiAt(*save_, k);
}

int GameState::heroVillager(int n) const {
  return static_cast<int>(heroes_[n]->getInt(HeroKeys::murabitoNo));
}
