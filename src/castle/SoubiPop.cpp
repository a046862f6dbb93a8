#include "castle/SoubiPop.h"

#include <string>

#include "app/Main.h"
#include "castle/GameScene.h"
#include "castle/Murabito.h"
#include "ui/PicHolder.h"

namespace {
int tableAt(const std::vector<int>& t, int i) {
  return i >= 0 && i < static_cast<int>(t.size()) ? t[i] : 0;
}
}  // namespace

void SoubiPop::ready() {
  for (int i = 1; i <= slots; ++i) list_[i] = need<platform::Container>("list" + std::to_string(i));
  kakunin = need<platform::Container>("kakunin");
  msg_ = need<platform::Clip>("msg");
  mae_btn_ = need("mae_btn");
  tugi_btn_ = need("tugi_btn");
  visible = false;
  x = platform::kParkX;
}

void SoubiPop::_ini(Main& m, GameScene& scene) {
  CastlePop::_ini(m, scene);
  wire(*need("close_btn"), [this] {
    main->sound.clickSound.play();
    _close();
  });
  wire(*mae_btn_, [this] { _mae(); });
  wire(*tugi_btn_, [this] { _tugi(); });
  for (int i = 1; i <= slots; ++i) wire(*list_[i], [this, i] { _list(i); });
  wire(*needIn(*kakunin, "ok_btn"), [this] { _ok_btn(); });
  wire(*needIn(*kakunin, "ng_btn"), [this] { _ng_btn(); });
}

void SoubiPop::_open(int p) {
  page = p;
  auto& so = *main->so;
  msg_->gotoAndStop(1);
  const int owned = SaveData::shojiSoubiCount(so);
  text("num_txt")->setText(std::to_string(owned) + "/" + std::to_string(Main::shojiSoubiMax));
  for (int i = 1; i <= slots; ++i) {
    const int e = (page - 1) * slots + i;
    auto& slot = *list_[i];
    auto* lock = needIn(slot, "lock");
    auto* box = needIn<platform::Container>(slot, "soubi_box");
    lock->visible = true;
    box->visible = false;
    needIn<platform::TextField>(slot, "no_txt")->setText(std::to_string(e));
    const auto piece = SaveData::shojiSoubiAt(so, e);
    if (piece.soubiNo != 0) {
      lock->visible = false;
      box->visible = true;
      fillSoubiBox(*box, piece);
    }
  }
  if (owned == 0) msg_->gotoAndStop(2);
  mae_btn_->visible = page > 1;
  tugi_btn_->visible = page < pages;
  text("page_txt")->setText(std::to_string(page) + " / " + std::to_string(pages));
  kakunin->visible = false;

  const Murabito& m = *gameScene->murabito;
  auto* pic = need<PicHolder>("mura_pic");
  pic->bitmap->setImage(m.retMurabito.size() > 1 ? m.retMurabito[1] : nullptr);
  const auto& letters = main->alphaArray2;
  const std::string letter = m.murabitoNo >= 0 && m.murabitoNo < static_cast<int>(letters.size())
                                 ? letters[m.murabitoNo]
                                 : "";
  text("mura_name")->setText("村人" + letter);
  text("mura_lv")->setText("Lv " + std::to_string(m.murabitoLv));
  text("mura_hp")->setText("HP " + std::to_string(tableAt(main->murabitoHPArray, m.murabitoLv)));
  showAtCentre();
}

void SoubiPop::_list(int slot) {
  selectNo = (page - 1) * slots + slot;
  const auto piece = SaveData::shojiSoubiAt(*main->so, selectNo);
  if (piece.soubiNo == 0) return;
  main->sound.clickSound.play();
  fillSoubiBox(*kakunin, piece);
  const int lv = gameScene->murabito->murabitoLv;
  needIn<platform::TextField>(*kakunin, "total_txt")
      ->setText("合計HP " + std::to_string(tableAt(main->murabitoHPArray, lv) + soubiHP(piece)));
  kakunin->visible = true;
}

void SoubiPop::_ok_btn() {
  if (SaveData::shojiSoubiAt(*main->so, selectNo).soubiNo == 0) return;
  main->sound.clickSound.play();
  gameScene->soubiOK(selectNo);
  _close();
}

void SoubiPop::_ng_btn() {
  main->sound.clickSound.play();
  kakunin->visible = false;
}

void SoubiPop::_mae() {
  if (page <= 1) return;
  main->sound.clickSound.play();
  _open(page - 1);
}

void SoubiPop::_tugi() {
  if (page >= pages) return;
  main->sound.clickSound.play();
  _open(page + 1);
}
