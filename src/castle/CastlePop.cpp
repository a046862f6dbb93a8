/*
 * Hands each castle popup its game and castle and fills equipment boxes from the shared tables and
 * pictures.
 */
#include "castle/CastlePop.h"

#include "app/Main.h"
#include "platform/display/TextField.h"
#include "ui/PicHolder.h"

// Both pointers are null until this has run, so the header copy and fillSoubiBox() may be used
// only afterwards.
void CastlePop::_ini(Main& m, CastleHost& host) {
  main = &m;
  castle = &host;
  bindDaijin();
}

void CastlePop::fillSoubiBox(platform::Container& box, const SaveData::ShojiSoubi& piece) const {
  if (auto* icon = dynamic_cast<PicHolder*>(box.child("icon"))) {
    icon->bitmap->setImage(main->pictures().getSoubiBitMapDataIcon(piece.soubiNo));
  }
  if (auto* t = dynamic_cast<platform::TextField*>(box.child("rank_txt"))) {
    t->setText(std::to_string(piece.soubiRank));
  }
  if (auto* t = dynamic_cast<platform::TextField*>(box.child("hp_txt"))) {
    // Strength depends on the number and the rank together.
    t->setText(std::to_string(main->tables().soubiHP(piece.soubiNo, piece.soubiRank)));
  }
  if (auto* t = dynamic_cast<platform::TextField*>(box.child("name_txt"))) {
    t->setText(main->tables().soubiName(piece.soubiNo));
  }
}
