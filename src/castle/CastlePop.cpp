#include "castle/CastlePop.h"

#include "app/Main.h"
#include "castle/GameScene.h"
#include "platform/display/TextField.h"
#include "ui/PicHolder.h"

void CastlePop::_ini(Main& m, GameScene& scene) {
  main = &m;
  gameScene = &scene;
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
    t->setText(std::to_string(main->tables().soubiHP(piece.soubiNo, piece.soubiRank)));
  }
  if (auto* t = dynamic_cast<platform::TextField*>(box.child("name_txt"))) {
    t->setText(main->tables().soubiName(piece.soubiNo));
  }
}

void CastlePop::showHeaderCopy(bool withStones) const {
  gameScene->showHeader();
  auto& copy = *gameScene->header_dummy;
  for (int k = 1; k <= 3; ++k) {
    const std::string ks = std::to_string(k);
    for (const std::string& path : {"icon_ishi" + ks, "ishi" + ks + "_txt"}) {
      if (auto* e = copy.find(path)) e->visible = withStones;
    }
  }
  copy.visible = true;
}

void CastlePop::hideHeaderCopy() const {
  gameScene->header_dummy->visible = false;
}
