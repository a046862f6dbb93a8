/*
 * Shows the stored settings as pairs of option buttons and writes a choice as soon as it is
 * tapped. The button handlers in the header call choose(), which stores the value through the
 * castle's rules, applies sound or language at once and then calls _open() again. _open() redraws
 * the marks from the current state, so the popup keeps no copy of the settings. The review and
 * share buttons bypass choose().
 */
#include "castle/SetteiPop.h"

#include "app/Main.h"
#include "ui/Binding.h"
#include "ui/StagePlacement.h"

namespace {
const char* const kPairs[] = {"sound", "soubi_sokudo", "boken_sokudo", "tuibi", "lang"};
}

std::vector<platform::RequiredChild> SetteiPop::requiredChildren() const {
  using platform::Clip;
  using platform::RequiredChild;
  std::vector<RequiredChild> r = {RequiredChild::of("close_btn"), RequiredChild::of("review_btn"),
                                  RequiredChild::of("review_mc"), RequiredChild::of("tw_btn")};
  // Button names are the pair name plus 1 or 2, such as "tuibi1" and "tuibi2". A new pair in
  // kPairs also needs these children, its wiring in _ini() and a mark() call in _open().
  for (const std::string pair : kPairs) {
    for (const char* n : {"1", "2"}) {
      r.push_back(RequiredChild::of<Clip>(pair + n));
      r.push_back(RequiredChild::of(pair + n + ".kotti"));
    }
  }
  return r;
}

void SetteiPop::_ini(Main& m, CastleHost& host) {
  CastlePop::_ini(m, host);
  StagePlacement::park(*this);
  wire(*bind::need(*this, "close_btn"), [this] {
    main->sound().clickSound.play();
    _close();
  });
  for (const std::string pair : kPairs) {
    // The two buttons of a pair rest on different frames. This is set once, since later changes
    // touch just the check marks.
    bind::need<platform::Clip>(*this, pair + "1")->gotoAndStop(1);
    bind::need<platform::Clip>(*this, pair + "2")->gotoAndStop(2);
  }
  wire(*bind::need(*this, "sound1"), [this] { _sound1(); });
  wire(*bind::need(*this, "sound2"), [this] { _sound2(); });
  wire(*bind::need(*this, "soubi_sokudo1"), [this] { _soubi_sokudo1(); });
  wire(*bind::need(*this, "soubi_sokudo2"), [this] { _soubi_sokudo2(); });
  wire(*bind::need(*this, "boken_sokudo1"), [this] { _boken_sokudo1(); });
  wire(*bind::need(*this, "boken_sokudo2"), [this] { _boken_sokudo2(); });
  wire(*bind::need(*this, "tuibi1"), [this] { _tuibi1(); });
  wire(*bind::need(*this, "tuibi2"), [this] { _tuibi2(); });
  wire(*bind::need(*this, "lang1"), [this] { _lang1(); });
  wire(*bind::need(*this, "lang2"), [this] { _lang2(); });
  wire(*bind::need(*this, "review_btn"), [this] { _review_btn(); });
  wire(*bind::need(*this, "tw_btn"), [this] { _tw_btn(); });
}

void SetteiPop::mark(const std::string& pair, bool first) {
  // One of the two marks is shown and the other hidden, so a pair never has both or neither.
  bind::need(*this, pair + "1.kotti")->visible = first;
  bind::need(*this, pair + "2.kotti")->visible = !first;
}

void SetteiPop::_open() {
  showAtCentre();
  using Setting = GameState::Setting;
  const auto& state = castle->state();
  const int review = state.review();
  // Shown while the review state is neither 1 nor 2 and sinsaCheck() agrees; the check is not
  // called when the state already rules it out.
  bind::need(*this, "review_mc")->visible = review != 1 && review != 2 && main->ads().sinsaCheck();
  // A stored 0 marks the first button. The flag is "sound off", so 0 marks sound1 and 1 marks
  // sound2.
  mark("sound", state.setting(Setting::kSoundOff) == 0);
  mark("soubi_sokudo", state.setting(Setting::kFastEquip) == 0);
  mark("boken_sokudo", state.setting(Setting::kFastExpedition) == 0);
  mark("tuibi", state.setting(Setting::kNoFollow) == 0);
  // Read from the translator in use, not from the stored setting as the other pairs are.
  mark("lang", main->library().translator().source());
  castle->showSpeed(state.setting(Setting::kFastEquip) == 1 ? 1 : 0);
}

void SetteiPop::choose(GameState::Setting which, int value) {
  main->sound().clickSound.play();
  castle->rules().chooseSetting(which, value);
  // These two need a push to take effect, and it comes after the value is stored. Villager speed
  // is applied by the _open() call below.
  if (which == GameState::Setting::kSoundOff) main->sound().soundSet();
  if (which == GameState::Setting::kLanguage) main->applyLanguage();
  _open();
}

void SetteiPop::_review_btn() {
  main->sound().clickSound.play();
  bind::need(*this, "review_mc")->visible = false;
  castle->rules().reviewFromSettings();
  main->_review();
}

void SetteiPop::_tw_btn() {
  main->sound().clickSound.play();
  castle->shareGame();
}
