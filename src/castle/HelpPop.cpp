#include "castle/HelpPop.h"

#include "app/Main.h"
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

void HelpPop::_ini(Main& m, GameScene& scene) {
  CastlePop::_ini(m, scene);
  StagePlacement::park(*this);
  shosai = need<platform::Container>("shosai");
  wire(*need("close_btn"), [this] {
    main->sound().clickSound.play();
    _close();
  });
  for (int i = 1; i <= kTopics; ++i) {
    auto* b = need<platform::Clip>("btn" + std::to_string(i));
    b->gotoAndStop(i);
    wire(*b, [this, i] { _tap(i); });
  }
  wire(*needIn(*shosai, "close_btn"), [this] { _close_btn_shosai(); });
}

void HelpPop::_open() {
  shosai->visible = false;
  showAtCentre();
}

void HelpPop::_tap(int topic) {
  main->sound().clickSound.play();
  needIn<platform::Clip>(*shosai, "_in")->gotoAndStop(topic);
  shosai->visible = true;
}

void HelpPop::_close_btn_shosai() {
  main->sound().clickSound.play();
  shosai->visible = false;
}
