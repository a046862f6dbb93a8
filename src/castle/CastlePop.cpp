#include "castle/CastlePop.h"

#include "app/Main.h"
#include "castle/GameScene.h"
#include "platform/display/TextField.h"
#include "platform/input/TouchInput.h"
#include "ui/PicHolder.h"

void CastlePop::_ini(Main& m, GameScene& scene) {
  main = &m;
  gameScene = &scene;
  daijin = childAs<platform::Clip>("daijin");
  if (daijin) daijin->gotoAndStop(1);
}

void CastlePop::_close() {
  visible = false;
  x = platform::kParkX;
  if (daijin) daijin->gotoAndStop(1);
}

void CastlePop::_remove() {
  for (auto& [element, key] : keys_) element->removeTouchListener(key);
  keys_.clear();
}

void CastlePop::showAtCentre() {
  visible = true;
  x = 320;
  y = 480;
  if (daijin) daijin->gotoAndPlay(1);
}

void CastlePop::wire(platform::DisplayObject& element, std::function<void()> action) {
  keys_.emplace_back(&element, platform::button::onRelease(element, std::move(action)));
}

std::string CastlePop::soubiName(int soubiNo) const {
  const auto& names = main->soubiNameArray;
  return soubiNo >= 0 && soubiNo < static_cast<int>(names.size()) ? names[soubiNo] : "";
}

int CastlePop::soubiHP(const SaveData::ShojiSoubi& piece) const {
  const auto& hp = main->soubiHPArray;
  if (piece.soubiNo < 0 || piece.soubiNo >= static_cast<int>(hp.size())) return 0;
  const auto& ranks = hp[piece.soubiNo];
  return piece.soubiRank >= 0 && piece.soubiRank < static_cast<int>(ranks.size())
             ? ranks[piece.soubiRank]
             : 0;
}

void CastlePop::fillSoubiBox(platform::Container& box, const SaveData::ShojiSoubi& piece) const {
  if (auto* icon = dynamic_cast<PicHolder*>(box.child("icon"))) {
    icon->bitmap->setImage(main->bitmapDataMasta->getSoubiBitMapDataIcon(piece.soubiNo));
  }
  if (auto* t = dynamic_cast<platform::TextField*>(box.child("rank_txt"))) {
    t->setText(std::to_string(piece.soubiRank));
  }
  if (auto* t = dynamic_cast<platform::TextField*>(box.child("hp_txt"))) {
    t->setText(std::to_string(soubiHP(piece)));
  }
  if (auto* t = dynamic_cast<platform::TextField*>(box.child("name_txt"))) {
    t->setText(soubiName(piece.soubiNo));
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
