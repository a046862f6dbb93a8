/*
 * Runs a popup with two levels: a row of topic buttons, and a detail panel whose inner clip jumps
 * to the page of the button tapped. _ini has to run before _open or _tap, as it binds the panel
 * both of them use.
 */
#include "castle/HelpPop.h"

#include "app/Main.h"
#include "ui/Binding.h"
#include "ui/StagePlacement.h"

std::vector<platform::RequiredChild> HelpPop::requiredChildren() const {
  using platform::Clip;
  using platform::RequiredChild;
  std::vector<RequiredChild> r = {
      RequiredChild::of("close_btn"), RequiredChild::of<platform::Container>("shosai"),
      RequiredChild::of<Clip>("shosai._in"), RequiredChild::of("shosai.close_btn")};
  for (int i = 1; i <= kTopics; ++i)
    r.push_back(RequiredChild::of<Clip>("btn" + std::to_string(i)));
  return r;
}

void HelpPop::_ini(Main& m, CastleHost& host) {
  CastlePop::_ini(m, host);
  StagePlacement::park(*this);
  shosai = bind::need<platform::Container>(*this, "shosai");
  wire(*bind::need(*this, "close_btn"), [this] {
    main->sound().clickSound.play();
    _close();
  });
  for (int i = 1; i <= kTopics; ++i) {
    auto* b = bind::need<platform::Clip>(*this, "btn" + std::to_string(i));
    // The topic number doubles as a frame number on both sides: button 3 stands at its frame 3 and
    // opens frame 3 of the page clip.
    b->gotoAndStop(i);
    wire(*b, [this, i] { _tap(i); });
  }
  wire(*bind::need(*shosai, "close_btn"), [this] { _close_btn_shosai(); });
}

void HelpPop::_open() {
  // Hidden at each opening, so a page left showing earlier does not come back.
  shosai->visible = false;
  showAtCentre();
}

void HelpPop::_tap(int topic) {
  main->sound().clickSound.play();
  bind::need<platform::Clip>(*shosai, "_in")->gotoAndStop(topic);
  shosai->visible = true;
}

void HelpPop::_close_btn_shosai() {
  main->sound().clickSound.play();
  shosai->visible = false;
}
