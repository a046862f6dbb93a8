/*
 * Adds two required text fields to a picture holder, looked up by name after the base has put the
 * picture in place.
 */
#include "ui/SoubiCard.h"

SoubiCard::SoubiCard() : PicHolder({1, 1}, false) {}

std::vector<platform::RequiredChild> SoubiCard::requiredChildren() const {
  // This list stands in for the inherited one, so the placeholder's entry has to be carried over.
  auto r = PicHolder::requiredChildren();
  r.push_back(platform::RequiredChild::of<platform::TextField>("hp_name"));
  r.push_back(platform::RequiredChild::of<platform::TextField>("rank_name"));
  return r;
}

void SoubiCard::ready() {
  PicHolder::ready();
  hp_name = platform::requireChild<platform::TextField>(*this, "hp_name");
  rank_name = platform::requireChild<platform::TextField>(*this, "rank_name");
}
