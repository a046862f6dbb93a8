/*
 * Runs a popup of ten rank buttons with a detail panel inside it. `_ini` finds the panel and the
 * story button once, keeps the pointers and wires the taps, so it has to run before `_open` or
 * `_tap` uses them. `_open` shows buttons according to the castle's present rank. `_tap` fills the
 * panel for one rank and keeps that rank in `selectRankNo`, which `_story_btn` reads.
 */
#include "castle/ZukanPop.h"

#include <algorithm>

#include "app/Main.h"
#include "platform/display/Msg.h"
#include "platform/display/TextField.h"
#include "ui/Binding.h"
#include "ui/StagePlacement.h"

std::vector<platform::RequiredChild> ZukanPop::requiredChildren() const {
  using platform::Clip;
  using platform::RequiredChild;
  using platform::TextField;
  std::vector<RequiredChild> r = {
      RequiredChild::of("close_btn"),
      RequiredChild::of("op_btn"),
      RequiredChild::of<platform::Container>("shosai"),
      RequiredChild::of("shosai.close_btn"),
      RequiredChild::of<TextField>("shosai.rank_name"),
      RequiredChild::of<Clip>("shosai.shiro_name"),
      RequiredChild::of<Clip>("shosai.siro"),
      RequiredChild::of<Clip>("shosai.haikei_mc"),
      RequiredChild::of<Clip>("shosai.story_btn"),
      RequiredChild::of<Clip>("shosai.story_btn.mark"),
  };
  for (const char* t : {"murabito_lv_f", "murabito_lv_t", "hp_name_f", "hp_name_t"}) {
    r.push_back(RequiredChild::of<TextField>(std::string("shosai.") + t));
  }
  // `_ini` and `_open` build the same `btn1` to `btn10` paths, so a renamed child has to change in
  // all three places.
  for (int i = 1; i <= kRanks; ++i) {
    const std::string b = "btn" + std::to_string(i);
    r.push_back(RequiredChild::of(b));
    r.push_back(RequiredChild::of<Clip>(b + ".siro"));
    r.push_back(RequiredChild::of<TextField>(b + ".label"));
    r.push_back(RequiredChild::of(b + ".lock"));
  }
  return r;
}

void ZukanPop::_ini(Main& m, CastleHost& host) {
  CastlePop::_ini(m, host);
  StagePlacement::park(*this);
  shosai = bind::need<platform::Container>(*this, "shosai");
  story_btn_ = bind::need<platform::Clip>(*shosai, "story_btn");
  story_btn_->gotoAndStop(1);
  wire(*bind::need(*this, "close_btn"), [this] {
    main->sound().clickSound.play();
    _close();
  });
  for (int i = 1; i <= kRanks; ++i) {
    const std::string b = "btn" + std::to_string(i);
    bind::need<platform::Clip>(*this, b + ".siro")->gotoAndStop(i);
    bind::need<platform::TextField>(*this, b + ".label")
        ->setText(platform::Msg("ランク{1z}").arg(i));
    // `i` is captured by value, so each button keeps its own rank after the loop has moved on.
    wire(*bind::need(*this, b), [this, i] { _tap(i); });
  }
  wire(*story_btn_, [this] { _story_btn(); });
  wire(*bind::need(*this, "op_btn"), [this] { _op_btn(); });
  wire(*bind::need(*shosai, "close_btn"), [this] { _close_btn_shosai(); });
}

int ZukanPop::shiroRank() const {
  // The clamp gives at least 1, so button 1 shows even when the stored rank is 0.
  return std::clamp(castle->state().shiroRank(), 1, Limits::maxShiroRank);
}

void ZukanPop::_open() {
  const int rank = shiroRank();
  for (int i = 1; i <= kRanks; ++i) {
    const std::string b = "btn" + std::to_string(i);
    // At rank 3 buttons 1 to 4 show, with the lock on 4. The last button gets no locked preview:
    // at rank 9 button 10 stays hidden, and at rank 10 it shows without a lock.
    const bool next = i == rank + 1 && i < kRanks;
    bind::need(*this, b)->visible = i <= rank || next;
    bind::need(*this, b + ".lock")->visible = next;
  }
  shosai->visible = false;
  showAtCentre();
}

void ZukanPop::_tap(int i) {
  selectRankNo = i;
  if (i > shiroRank()) return;
  main->sound().clickSound.play();
  auto text = [this](const char* n, const std::string& t) {
    bind::need<platform::TextField>(*shosai, n)->setText(t);
  };
  text("rank_name", std::to_string(i));
  // The frame number is the rank, so each of these clips needs frames 1 to 10.
  for (const char* look : {"shiro_name", "siro", "haikei_mc"}) {
    bind::need<platform::Clip>(*shosai, look)->gotoAndStop(i);
  }
  const auto lv = CastleRules::villagerLevels(i);
  text("murabito_lv_f", "LV" + std::to_string(lv.from));
  text("murabito_lv_t", "LV" + std::to_string(lv.to));
  text("hp_name_f", std::to_string(main->tables().murabitoHP(lv.from)));
  text("hp_name_t", std::to_string(main->tables().murabitoHP(lv.to)));
  // Rank 1, the one rank whose story `_story_btn` will not open, gets frame 2 of the mark.
  bind::need<platform::Clip>(*story_btn_, "mark")->gotoAndStop(i == 1 ? 2 : 1);
  story_btn_->gotoAndPlay(1);
  shosai->visible = true;
}

void ZukanPop::_story_btn() {
  if (selectRankNo <= 1) return;
  main->sound().clickSound.play();
  castle->openStory(selectRankNo);
}

void ZukanPop::_op_btn() {
  main->sound().clickSound.play();
  castle->playOpening();
}

void ZukanPop::_close_btn_shosai() {
  main->sound().clickSound.play();
  story_btn_->stop();
  shosai->visible = false;
}
