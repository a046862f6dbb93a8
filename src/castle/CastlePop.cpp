#include "castle/CastlePop.h"

#include "app/Main.h"
#include "platform/display/TextField.h"
#include "ui/PicHolder.h"

void CastlePop::_ini(Main& m, GameScene& scene) {
  main = &m;
  gameScene = &scene;
  bindDaijin();
}

void CastlePop::fillSoubiBox(platform::Container& box, const SaveData::ShojiSoubi& piece) const {
  if (auto* icon = dynamic_cast<PicHolder*>(box.child("icon"))) {
    icon->bitmap->setImage(main->bitmapDataMasta->getSoubiBitMapDataIcon(piece.soubiNo));
  }
  if (auto* t = dynamic_cast<platform::TextField*>(box.child("rank_txt"))) {
    t->setText(std::to_string(piece.soubiRank));
  }
  if (auto* t = dynamic_cast<platform::TextField*>(box.child("hp_txt"))) {
    t->setText(std::to_string(main->soubiHP(piece.soubiNo, piece.soubiRank)));
  }
  if (auto* t = dynamic_cast<platform::TextField*>(box.child("name_txt"))) {
    t->setText(main->soubiName(piece.soubiNo));
  }
}
