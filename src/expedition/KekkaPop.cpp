#include "expedition/KekkaPop.h"

#include "app/Main.h"
#include "platform/display/Msg.h"
#include "platform/display/TextField.h"
#include "ui/StagePlacement.h"

namespace {

platform::TextField* num(const platform::Container& from, const std::string& rowName) {
  return platform::requireChild<platform::TextField>(from, rowName + ".num_name");
}

}  // namespace

std::vector<platform::RequiredChild> KekkaPop::requiredChildren() const {
  using platform::RequiredChild;
  using platform::TextField;
  std::vector<RequiredChild> r = {RequiredChild::of("close_btn"),
                                  RequiredChild::of("haikei"),
                                  RequiredChild::of("ad"),
                                  RequiredChild::of<TextField>("stage_name1"),
                                  RequiredChild::of<TextField>("stage_name2"),
                                  RequiredChild::of<TextField>("stage_msg"),
                                  RequiredChild::of("money_mc.tani")};
  for (const char* n : {"item1", "item2", "ishi1", "ishi2", "ishi3", "money_mc"}) {
    r.push_back(RequiredChild::of<TextField>(std::string(n) + ".num_name"));
  }
  return r;
}

void KekkaPop::ready() {
  visible = false;
  close_btn_ = platform::requireChild(*this, "close_btn");
  gotoAndStop(1);
}

void KekkaPop::_ini(Main& main, BokenScene&) {
  main_ = &main;
  handlers_.onRelease(*close_btn_, [this] {
    if (!close_btn_->visible) return;
    main_->sound().clickSound.play();
    _close();
  });
  // The result's only way on is its close button: Return takes it too.
  close_btn_->focusRole = platform::FocusRole::DefaultBack;
  for (int n = 1; n <= 2; ++n) {
    platform::requireChild<platform::Clip>(*this, "item" + std::to_string(n))->gotoAndStop(n);
  }
  for (int n = 1; n <= 3; ++n) {
    platform::requireChild<platform::Clip>(*this, "ishi" + std::to_string(n))->gotoAndStop(n);
  }
}

std::string KekkaPop::stageMsg(const Expedition::Result& r) {
  if (r.ending == Expedition::cleared) return platform::N_("ダンジョンクリア");
  return platform::Msg("地下{1z}Ｆ でぜんめつしました").arg(r.toutatuZemoNo);
}

platform::DisplayObject* KekkaPop::row(int div) const {
  // The index is the reveal step, counted from 1. Entry 0 is only a filler, since step 0 means
  // that nothing has been revealed yet.
  static const char* const names[] = {"",      "item1", "item2",    "ishi1",
                                      "ishi2", "ishi3", "money_mc", "close_btn"};
  return platform::requireChild(*this, names[div]);
}

void KekkaPop::_open(const Expedition::Result& r) {
  // Each opening reveals from the first row again.
  kekkaCnt = 0;
  kekkaDiv = 0;
  // The advert panel only where the promotion server has answered in this
  // run; without it the second layout closes the gap.
  const bool ads = main_->ads().sinsaCheck() && main_->ads().ad_600_500();
  gotoAndStop(ads ? 1 : 2);
  auto* money = num(*this, "money_mc");
  money->setText(std::to_string(r.kakutokuPoint) + " G");
  auto* tani = platform::requireChild(*this, "money_mc.tani");
  tani->x = -(money->textWidth() / 2) - 15;
  for (int n = 1; n <= 2; ++n)
    num(*this, "item" + std::to_string(n))->setText(std::to_string(r.kakutokuItem[n]));
  for (int n = 1; n <= 3; ++n) {
    num(*this, "ishi" + std::to_string(n))->setText(platform::Msg("{1} コ").arg(r.kakutokuIshi[n]));
  }
  const std::string l = std::to_string(r.level);
  platform::requireChild<platform::TextField>(*this, "stage_name1")->setText("LV" + l + ".");
  platform::requireChild<platform::TextField>(*this, "stage_name2")
      ->setText(main_->tables().stageName(r.level));
  platform::requireChild<platform::TextField>(*this, "stage_msg")->setText(stageMsg(r));
  StagePlacement::showAtCentre(*this);
  for (int d = 1; d <= rows; ++d) row(d)->visible = false;
  if (ads) {
    const auto* marker = platform::requireChild(*this, "ad");
    main_->ads().ad_600_500()->_setOnly(static_cast<int>(marker->x) + 320,
                                        static_cast<int>(marker->y) + 480, 300, 250, 120);
    main_->ads().ad_600_500()->_start();
  }
}

void KekkaPop::play_loop() {
  if (kekkaDiv == rows) return;
  if (++kekkaCnt <= kekkaCntMax) return;
  kekkaCnt = 0;
  ++kekkaDiv;
  row(kekkaDiv)->visible = true;
  if (kekkaDiv == rows) {
    main_->sound().kekkaOKSound.play();
  } else {
    main_->sound().kekkaItemSound.play();
  }
}

void KekkaPop::_close() {
  stopAd();
  main_->toGame();
}

void KekkaPop::_remove() {
  stopAd();
  handlers_.clear();
}

void KekkaPop::stopAd() {
  if (Ad* ad = main_ ? main_->ads().ad_600_500() : nullptr) ad->_stop();
}
