#include "ui/SoubiCard.h"

#include "platform/library/AssetError.h"

SoubiCard::SoubiCard() : PicHolder("SoubiCard", {1, 1}, false) {}

void SoubiCard::ready() {
  PicHolder::ready();
  hp_name = childAs<platform::TextField>("hp_name");
  rank_name = childAs<platform::TextField>("rank_name");
  if (!hp_name || !rank_name) {
    throw platform::AssetError("ui_effects.json", symbol_, "missing text hp_name or rank_name");
  }
}
