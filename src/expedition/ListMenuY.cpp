/*
 * Fills and refreshes one hero row of the party panel. `ready` keeps pointers to the child clips
 * that `_ini` and `listDouki` use, so it must run before both. `_ini` sets texts and pictures from
 * the hero store; `listDouki` then copies state, bar and glow from the rules.
 */
#include "expedition/ListMenuY.h"

#include <algorithm>

#include "app/Main.h"
#include "platform/display/TextField.h"
#include "state/ExpeditionSave.h"
#include "ui/Binding.h"

std::vector<platform::RequiredChild> ListMenuY::requiredChildren() const {
  using platform::RequiredChild;
  using platform::TextField;
  return {RequiredChild::of<platform::Clip>("chara"),
          RequiredChild::of("chara.dummy"),
          RequiredChild::of<TextField>("hp_name"),
          RequiredChild::of<TextField>("lv_mc"),
          RequiredChild::of<TextField>("name_mc"),
          RequiredChild::of("lock"),
          RequiredChild::of("mater._in"),
          RequiredChild::of<platform::Clip>("joutai_mc"),
          RequiredChild::of<platform::Clip>("ani_mc")};
}

void ListMenuY::ready() {
  joutai_ = platform::requireChild<platform::Clip>(*this, "joutai_mc");
  materIn_ = platform::requireChild(*this, "mater._in");
  chara_ = platform::requireChild<platform::Clip>(*this, "chara");
}

void ListMenuY::_ini(Main& main, int no) {
  listNo = no;
  // A slot above the party size leaves here with stat 9, before the lock is hidden: with yushaNum
  // 2, row 3 stays locked.
  if (ExpeditionSave::readPurse(main.state().save()).yushaNum < no) {
    stat = 9;
    return;
  }
  const HeroRecord hero = ExpeditionSave::readHero(main.state().hero(no));
  stat = hero.stat;
  const int murabitoNo = hero.murabitoNo, murabitoLv = hero.murabitoLv;
  const int soubiNo = hero.soubiNo, soubiRank = hero.soubiRank;
  platform::requireChild(*this, "lock")->visible = false;
  platform::requireChild<platform::TextField>(*this, "hp_name")
      ->setText(std::to_string(main.tables().yushaHP(murabitoLv, soubiNo, soubiRank)));
  retMurabito = main.pictures().getMurabitoBitMapData(murabitoNo);
  retSoubi = main.pictures().getSoubiBitMapData(soubiNo);
  // The placeholder is taken out for good, so a second `_ini` on the same row would not find it.
  auto* dummy = platform::requireChild(*chara_, "dummy");
  chara_->removeChild(dummy);
  auto add = [this](const char* name) {
    auto pic = std::make_unique<platform::Picture>();
    pic->name = name;
    return static_cast<platform::Picture*>(chara_->addChild(std::move(pic)));
  };
  bitmap1 = add("bitmap1");
  bitmap2 = add("bitmap2");
  // The size checks pass null for a shorter list instead of reading past its end.
  bind::centre(*bitmap1, retMurabito.size() > 5 ? retMurabito[5] : nullptr);
  bind::centre(*bitmap2, retSoubi.size() > 1 ? retSoubi[1] : nullptr);
  platform::requireChild<platform::TextField>(*this, "name_mc")
      ->setText(main.tables().murabitoLetter(murabitoNo));
  platform::requireChild<platform::TextField>(*this, "lv_mc")->setText(std::to_string(murabitoLv));
}

void ListMenuY::listDouki(const Expedition::Yusha& y) {
  if (y.stat == 9) return;
  stat = y.stat;
  // Stat 0 and 2 fix the frame alone; any other stat shows 3 while monsVsFlg is above 0, else 2.
  const int frame = stat == 0 ? 1 : stat == 2 ? 4 : y.monsVsFlg > 0 ? 3 : 2;
  if (joutai_->currentFrame() != frame) joutai_->gotoAndStop(frame);
  // The bar shows what is left; `hp_name` keeps the strength set at _ini.
  materIn_->scaleX = y.hp_max > 0 ? static_cast<double>(y.hp_now) / y.hp_max : 0;
  // The glow climbs and falls over 20 counts: 5 gives 127.5, 10 gives 255, 15 gives 127.5, 20
  // gives 0. Without doPing the 0 clears the tint.
  double red = 0;
  if (y.doPing == 1) {
    const int c = y.doPingAniCnt;
    red = c <= 10 ? 255.0 * c * 0.1 : 255.0 * (10 - (c - 10)) * 0.1;
  }
  chara_->colorTransform.redOffset = red;
}

void ListMenuY::itemAni(int n) {
  auto* ani = platform::requireChild<platform::Clip>(*this, "ani_mc");
  if (auto* inner = dynamic_cast<platform::Clip*>(ani->child("_in"))) inner->gotoAndStop(n);
  ani->gotoAndPlay(2);
}

std::pair<double, double> ListMenuY::popSpot() const {
  // With joutai_ at y 10 this is 60: a row at y 0 needs 86 and gets 86, a row at y 40 needs 46 and
  // gets 60.
  const double underState = joutai_->y + 50;
  // The row's y is its place in the panel; the panel's top is at 0.
  return {joutai_->x + joutai_->localBounds().width / 2,
          std::max(underState, popRise + popAbove - y)};
}
