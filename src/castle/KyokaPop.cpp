/*
 * Shows what the present castle rank gives and what the next one costs, and takes the order to
 * strengthen. _open refills the display from the saved state, while _ok_btn leaves the purchase to
 * the castle's rules and then has the castle start the construction. ready binds the OK button and
 * must come before _ini and _open, which use it.
 */
#include "castle/KyokaPop.h"

#include <algorithm>

#include "app/Main.h"
#include "common/MyUtil.h"
#include "platform/display/TextField.h"
#include "ui/Binding.h"
#include "ui/StagePlacement.h"

namespace {

// Given to meidoChange when gold is short; 0 is the plain setting.
constexpr double kDimmed = -0.3;

std::string gold(const std::string& n) {
  return n + " G";
}

}  // namespace

std::vector<platform::RequiredChild> KyokaPop::requiredChildren() const {
  using platform::Clip;
  using platform::RequiredChild;
  using platform::TextField;
  return {RequiredChild::of<TextField>("rank_name"),
          RequiredChild::of<Clip>("shiro_name"),
          RequiredChild::of<Clip>("siro"),
          RequiredChild::of<TextField>("murabito_lv_f"),
          RequiredChild::of<TextField>("murabito_lv_t"),
          RequiredChild::of<TextField>("hp_name_f"),
          RequiredChild::of<TextField>("hp_name_t"),
          RequiredChild::of<TextField>("money"),
          RequiredChild::of("fusoku_mc"),
          RequiredChild::of("max_mc"),
          RequiredChild::of("ok_btn"),
          RequiredChild::of("close_btn")};
}

void KyokaPop::ready() {
  ok_btn_ = bind::need(*this, "ok_btn");
  StagePlacement::park(*this);
}

void KyokaPop::_ini(Main& m, CastleHost& host) {
  CastlePop::_ini(m, host);
  wire(*bind::need(*this, "close_btn"), [this] {
    main->sound().clickSound.play();
    _close();
  });
  wire(*ok_btn_, [this] { _ok_btn(); });
  // The notice lies outside this popup, so its button comes from the castle instead of a bind on
  // this clip.
  wire(castle->strengthenedNoticeOk(), [this] { castle->closeStrengthenedNotice(); });
}

int KyokaPop::shiroRank() const {
  // The rank serves as a frame number and selects the villager levels, so a saved 0 is read as 1
  // and anything above the top rank as the top rank.
  return std::clamp(castle->state().shiroRank(), 1, Limits::maxShiroRank);
}

int KyokaPop::price() const {
  return castle->rules().strengthenPrice();
}

void KyokaPop::_open() {
  // Undoes what an earlier opening may have left: a dimmed button or, at the top rank, a hidden
  // one.
  MyUtil::meidoChange(*ok_btn_, 0);
  ok_btn_->visible = true;
  bind::need(*this, "max_mc")->visible = false;
  const int rank = shiroRank();
  bind::need<platform::TextField>(*this, "rank_name")->setText(std::to_string(rank));
  bind::need<platform::Clip>(*this, "shiro_name")->gotoAndStop(rank);
  bind::need<platform::Clip>(*this, "siro")->gotoAndStop(rank);
  const auto lv = CastleRules::villagerLevels(rank);
  auto hp = [this](int level) { return std::to_string(main->tables().murabitoHP(level)); };
  bind::need<platform::TextField>(*this, "murabito_lv_f")->setText("LV" + std::to_string(lv.from));
  bind::need<platform::TextField>(*this, "murabito_lv_t")->setText("LV" + std::to_string(lv.to));
  bind::need<platform::TextField>(*this, "hp_name_f")->setText(hp(lv.from));
  bind::need<platform::TextField>(*this, "hp_name_t")->setText(hp(lv.to));
  auto* fusoku = bind::need(*this, "fusoku_mc");
  fusoku->visible = false;
  auto* money = bind::need<platform::TextField>(*this, "money");
  if (rank < Limits::maxShiroRank) {
    money->setText(gold(std::to_string(price())));
    // Holding exactly the price is enough: at a price of 500, 499 gold dims the button and 500
    // does not. The dimmed button keeps its handler.
    if (castle->state().gold() < price()) {
      MyUtil::meidoChange(*ok_btn_, kDimmed);
      fusoku->visible = true;
    }
  } else {
    ok_btn_->visible = false;
    money->setText(gold("----"));
    bind::need(*this, "max_mc")->visible = true;
  }
  showAtCentre();
  showHeaderCopy(false);
}

void KyokaPop::_close() {
  CastlePop::_close();
  hideHeaderCopy();
}

void KyokaPop::_ok_btn() {
  // Has to come before strengthen(), so that a second tap during the construction cannot buy
  // another rank.
  if (castle->strengthening()) return;
  // At the highest rank there is nothing to buy, whatever reaches the button.
  if (!castle->rules().strengthen()) {
    main->sound().ngSound.play();
    return;
  }
  main->sound().clickSound.play();
  castle->startStrengthening();
}
