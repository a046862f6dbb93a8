#include "castle/SetteiPop.h"

#include <cstring>

#include "app/Main.h"
#include "castle/GameScene.h"
#include "state/SaveKeys.h"
#include "ui/StagePlacement.h"

namespace {
const char* const kPairs[] = {"sound", "soubi_sokudo", "boken_sokudo"};
}

std::vector<platform::RequiredChild> SetteiPop::requiredChildren() const {
  using platform::Clip;
  using platform::RequiredChild;
  std::vector<RequiredChild> r = {RequiredChild::of("close_btn"), RequiredChild::of("review_btn"),
                                  RequiredChild::of("review_mc"), RequiredChild::of("tw_btn")};
  for (const std::string pair : kPairs) {
    for (const char* n : {"1", "2"}) {
      r.push_back(RequiredChild::of<Clip>(pair + n));
      r.push_back(RequiredChild::of(pair + n + ".kotti"));
    }
  }
  return r;
}

void SetteiPop::_ini(Main& m, GameScene& scene) {
  CastlePop::_ini(m, scene);
  StagePlacement::park(*this);
  wire(*need("close_btn"), [this] {
    main->sound().clickSound.play();
    _close();
  });
  for (const std::string pair : kPairs) {
    need<platform::Clip>(pair + "1")->gotoAndStop(1);
    need<platform::Clip>(pair + "2")->gotoAndStop(2);
  }
  wire(*need("sound1"), [this] { _sound1(); });
  wire(*need("sound2"), [this] { _sound2(); });
  wire(*need("soubi_sokudo1"), [this] { _soubi_sokudo1(); });
  wire(*need("soubi_sokudo2"), [this] { _soubi_sokudo2(); });
  wire(*need("boken_sokudo1"), [this] { _boken_sokudo1(); });
  wire(*need("boken_sokudo2"), [this] { _boken_sokudo2(); });
  wire(*need("review_btn"), [this] { _review_btn(); });
  wire(*need("tw_btn"), [this] { _tw_btn(); });
}

void SetteiPop::mark(const std::string& pair, bool first) {
  need(pair + "1.kotti")->visible = first;
  need(pair + "2.kotti")->visible = !first;
}

void SetteiPop::_open() {
  showAtCentre();
  const auto& so = *main->so;
  const int review = so.getInt(SaveKeys::review);
  need("review_mc")->visible = review != 1 && review != 2 && main->ads().sinsaCheck();
  mark("sound", so.getInt(SaveKeys::soundNg) == 0);
  mark("soubi_sokudo", so.getInt(SaveKeys::soubi_sokudo) == 0);
  mark("boken_sokudo", so.getInt(SaveKeys::boken_sokudo) == 0);
  gameScene->speedFlg = so.getInt(SaveKeys::soubi_sokudo) == 1 ? 1 : 0;
  needIn<platform::Clip>(*gameScene->header, "speed_btn")->gotoAndStop(gameScene->speedFlg + 1);
}

void SetteiPop::choose(const char* key, int value) {
  main->sound().clickSound.play();
  main->so->set(key, value);
  main->so->flush();
  if (std::strcmp(key, SaveKeys::soundNg) == 0) main->sound().soundSet();
  _open();
}

void SetteiPop::_review_btn() {
  main->sound().clickSound.play();
  need("review_mc")->visible = false;
  auto& so = *main->so;
  const int review = so.getInt(SaveKeys::review);
  if (review == 0 || review == 9) so.set(SaveKeys::review, 1);
  main->_review();
}

void SetteiPop::_tw_btn() {
  main->sound().clickSound.play();
  gameScene->_tw_btn2();
}
