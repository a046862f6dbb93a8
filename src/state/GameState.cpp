#include "state/GameState.h"

#include <vector>

#include "state/SaveData.h"
#include "state/SaveKeys.h"

GameState::GameState(std::shared_ptr<platform::StoreMedium> medium)
    : medium_(std::move(medium)),
      save_(std::make_unique<platform::Store>(SaveData::saveStoreName, medium_)) {
  // The save store's values are made sound before anything reads them.
  SaveData::checkSaveStore(*save_);
}

void GameState::open() {
  const bool firstRun = save_->getInt(SaveKeys::ini) == 0;
  if (firstRun) SaveData::writeFirstRunDefaults(*save_);
  std::vector<platform::Store*> heroes;
  for (int n = 1; n <= Limits::yushaMax; ++n) {
    heroes_[n] = std::make_unique<platform::Store>(SaveData::yushaStoreName(n), medium_);
    if (firstRun) heroes_[n]->flush();
    heroes.push_back(heroes_[n].get());
  }
  floors_ = std::make_unique<platform::Store>(SaveData::stageStoreName, medium_);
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
