/*
 * Lets the player equip the waiting villager from the owned list. _open() adds the villager's
 * picture, name, level and strength to the page drawn by the base class, and _list() adds the
 * combined strength to the confirm panel. _ok_btn() hands the chosen entry to the castle and
 * closes the popup.
 */
#include "castle/SoubiPop.h"

#include <string>

#include "app/Main.h"
#include "castle/Murabito.h"
#include "platform/display/Msg.h"
#include "ui/Binding.h"
#include "ui/PicHolder.h"

std::vector<platform::RequiredChild> SoubiPop::requiredChildren() const {
  using platform::RequiredChild;
  // The base list comes first because the base ready() and fillPage() bind those children too.
  auto r = OwnedListPop::requiredChildren();
  for (auto c : {RequiredChild::of<platform::Clip>("msg"), RequiredChild::of<PicHolder>("mura_pic"),
                 RequiredChild::of<platform::TextField>("mura_name"),
                 RequiredChild::of<platform::TextField>("mura_lv"),
                 RequiredChild::of<platform::TextField>("mura_hp"),
                 RequiredChild::of<platform::TextField>("kakunin.total_txt")})
    r.push_back(c);
  return r;
}

void SoubiPop::ready() {
  OwnedListPop::ready();
  msg_ = bind::need<platform::Clip>(*this, "msg");
}

void SoubiPop::_open(int p) {
  fillPage(p);
  // Nothing owned: the popup says so instead of showing empty slots only.
  msg_->gotoAndStop(castle->state().ownedCount() == 0 ? 2 : 1);

  const Murabito& m = castle->waitingVillager();
  auto* pic = bind::need<PicHolder>(*this, "mura_pic");
  // The picture is the second image of the villager's set; with fewer than two images the holder
  // is cleared.
  pic->bitmap->setImage(m.retMurabito.size() > 1 ? m.retMurabito[1] : nullptr);
  text("mura_name")
      ->setText(platform::Msg("村人{1}").arg(main->tables().murabitoLetter2(m.murabitoNo)));
  text("mura_lv")->setText(std::to_string(m.murabitoLv));
  text("mura_hp")->setText(std::to_string(main->tables().murabitoHP(m.murabitoLv)));
  showAtCentre();
}

void SoubiPop::_list(int slot) {
  OwnedListPop::_list(slot);
  const auto piece = selected();
  // The base method returns nothing to say whether it opened the panel, so the empty slot is
  // tested again before a strength is worked out.
  if (piece.soubiNo == 0) return;
  const int lv = castle->waitingVillager().murabitoLv;
  bind::need<platform::TextField>(*kakunin, "total_txt")
      ->setText(std::to_string(main->tables().yushaHP(lv, piece.soubiNo, piece.soubiRank)));
}

void SoubiPop::_ok_btn() {
  // Guards against confirming when the last tap was on an empty slot, which also changes selectNo.
  if (selected().soubiNo == 0) return;
  main->sound().clickSound.play();
  castle->handOver(selectNo);
  _close();
}
