/*
 * Fills the castle's expedition popup from the save and hands the chosen level to Main. ready()
 * swaps placeholders for pictures and leaves the popup hidden, _ini() wires the buttons and map,
 * and _open() refreshes the party before showing it. Party size and progress are read from the
 * store again at each use, so a press is judged by the current save. A map press stores its level
 * in bokenStage, which _start_btn() checks again before leaving for the expedition.
 */
#include "expedition/BokenPop.h"

#include <algorithm>
#include <memory>

#include "app/Main.h"
#include "common/MyUtil.h"
#include "platform/display/Msg.h"
#include "platform/display/TextField.h"
#include "state/ExpeditionSave.h"
#include "ui/Binding.h"
#include "ui/PicHolder.h"
#include "ui/PicHolder2.h"
#include "ui/StagePlacement.h"

namespace {

// Brightness shifts for MyUtil::meidoChange(), where 0 restores the normal look. kDimmed marks the
// start button while the party is empty, kLocked a level beyond the player's progress.
constexpr double kDimmed = -0.3;
constexpr double kLocked = -0.45;

// Builds the dotted path of a slot's child: slot 2 and "lock" give "b2.lock".
std::string slotPath(int n, const char* child) {
  return "b" + std::to_string(n) + "." + child;
}

}  // namespace

std::vector<platform::RequiredChild> BokenPop::requiredChildren() const {
  using platform::Clip;
  using platform::RequiredChild;
  using platform::TextField;
  // The type named in of<T> is the one need<T>() asks for further down, so a path or type changed
  // here has to change at its use as well.
  std::vector<RequiredChild> r = {
      RequiredChild::of("close_btn"),
      RequiredChild::of<Clip>("daijin"),
      RequiredChild::of<Clip>("daijin_msg"),
      RequiredChild::of("haikei"),
      RequiredChild::of<Clip>("kakunin"),
      RequiredChild::of<PicHolder>("kakunin._in"),
      RequiredChild::of<PicHolder>("kakunin._in2"),
      RequiredChild::of<PicHolder2>("kakunin._in3"),
      RequiredChild::of("kakunin.ok_btn"),
      RequiredChild::of<Clip>("select_pop"),
      RequiredChild::of("select_pop.start_btn"),
      RequiredChild::of("select_pop.ng_btn"),
      RequiredChild::of<Clip>("select_pop.start_mc"),
      RequiredChild::of<PicHolder>("select_pop.start_mc.d_haikei"),
      RequiredChild::of<Clip>("select_pop.stage_mc.mark"),
      RequiredChild::of<TextField>("select_pop.stage_mc.stage_name1"),
      RequiredChild::of<TextField>("select_pop.stage_mc.stage_name2"),
  };
  for (const char* t : {"murabito_name", "yusha_name", "lv_name", "hp_name_murabito", "soubi_name",
                        "rank_name", "hp_name_soubi", "hp_name_kei"}) {
    r.push_back(RequiredChild::of<TextField>(std::string("kakunin.") + t));
  }
  // Slots count from 1. Each adds six entries, three of them text fields, so the four slots bring
  // 24.
  for (int n = 1; n <= kSlots; ++n) {
    r.push_back(RequiredChild::of<Clip>(slotPath(n, "_in")));
    r.push_back(RequiredChild::of(slotPath(n, "_in.dummy")));
    r.push_back(RequiredChild::of(slotPath(n, "lock")));
    for (const char* t : {"hp_name", "name_mc", "lv_mc"}) {
      r.push_back(RequiredChild::of<TextField>(slotPath(n, t)));
    }
  }
  // The b and t children must be clips because their frames are moved; r, h and k are just shown
  // or hidden.
  for (int i = 1; i <= kLevels; ++i) {
    const std::string s = std::to_string(i);
    r.push_back(RequiredChild::of<Clip>("map.b" + s));
    r.push_back(RequiredChild::of("map.r" + s));
    r.push_back(RequiredChild::of("map.h" + s));
    r.push_back(RequiredChild::of<Clip>("map.t" + s));
    r.push_back(RequiredChild::of("map.k" + s));
  }
  return r;
}

void BokenPop::ready() {
  visible = false;
  for (int n = 1; n <= kSlots; ++n) {
    auto* in = need<platform::Clip>(slotPath(n, "_in"));
    auto* dummy = need(slotPath(n, "_in.dummy"));
    // The depth is read before the removal, as the placeholder has no index afterwards. The
    // villager takes its place and the equipment goes directly above: a dummy at 2 gives pictures
    // at 2 and 3.
    const int depth = in->indexOf(dummy);
    in->removeChild(dummy);
    auto add = [&](const char* name, int at) {
      auto pic = std::make_unique<platform::Picture>();
      pic->name = name;
      // The raw pointer is taken before the move, which leaves pic empty. The slot's clip owns the
      // picture from then on, and _open() reaches it through the arrays.
      auto* raw = pic.get();
      in->addChildAt(std::move(pic), at);
      return raw;
    };
    bitmapMurabitoArr[n] = add("murabito", depth);
    bitmapSoubiArr[n] = add("soubi", depth + 1);
  }
  bindDaijin();
  kakunin = need<platform::Clip>("kakunin");
  select_pop = need<platform::Clip>("select_pop");
  start_mc = need<platform::Clip>("select_pop.start_mc");
  // Needs select_pop and start_mc, so it has to follow the lookups above.
  hideSelect();
  kakunin->visible = false;
  StagePlacement::park(*this);
}

void BokenPop::_ini(Main& m, platform::Container& scene) {
  main = &m;
  gameScene = &scene;
  wire(*need("close_btn"), [this] { _close_btn(); });
  wire(*need("select_pop.start_btn"), [this] { _start_btn(); });
  wire(*need("select_pop.ng_btn"), [this] { _ng_btn(); });
  wire(*need("kakunin.ok_btn"), [this] { _ok_btn(); });
  for (int n = 1; n <= kSlots; ++n) {
    auto* b = need<platform::Clip>("b" + std::to_string(n));
    b->mouseChildren = false;
    // n is captured by value, so each button keeps its own slot number after the loop has moved
    // on.
    wire(*b, [this, n] { _slot_btn(n); });
  }
  for (int i = 1; i <= kLevels; ++i) {
    auto* b = need<platform::Clip>("map.b" + std::to_string(i));
    b->mouseChildren = false;
    b->gotoAndStop(i);
    // The label is not among the required children, so it is looked up leniently: a missing or
    // differently typed lv_txt is skipped.
    if (auto* t = dynamic_cast<platform::TextField*>(b->child("lv_txt"))) {
      t->setText("LV" + std::to_string(i));
    }
    wire(*b, [this, i] { _map_btn(i); });
  }
  setMarkers();
}

// Clamped so that the result can serve as a slot count: a stored 7 gives 4, a negative number 0.
int BokenPop::yushaNum() const {
  return std::clamp(ExpeditionSave::readPurse(main->state().save()).yushaNum, 0, kSlots);
}

// The lower bound keeps the first level open even when the store holds 0.
int BokenPop::nowStage() const {
  return std::clamp(ExpeditionSave::readPurse(main->state().save()).now_stage, 1, kLevels);
}

BokenPop::Hero BokenPop::hero(int slot) const {
  const HeroRecord h = ExpeditionSave::readHero(main->state().hero(slot));
  return {h.murabitoNo, h.murabitoLv, h.soubiNo, h.soubiRank};
}

// With now at 4, h shows on levels 1 to 3, r on 1 to 4, t on 4 alone and k on 5 to 10. Once
// everything is cleared, t shows nowhere.
void BokenPop::setMarkers() {
  const int now = nowStage();
  const bool allClear = ExpeditionSave::readPurse(main->state().save()).allClear == 1;
  for (int i = 1; i <= kLevels; ++i) {
    const std::string s = std::to_string(i);
    auto* t = need<platform::Clip>("map.t" + s);
    t->gotoAndStop(1);
    // No level follows the last one, so i < now can't become true for level 10; its mark depends
    // on allClear instead.
    need("map.h" + s)->visible = i < now || (i == kLevels && allClear);
    need("map.r" + s)->visible = i <= now;
    t->visible = i == now && !allClear;
    // A level not open yet looks it: the button greyed, a lock over its badge.
    need("map.k" + s)->visible = i > now;
    MyUtil::meidoChange(*need("map.b" + s), i > now ? kLocked : 0);
  }
}

// Rewinding start_mc to frame 1 leaves it at rest until _map_btn() plays it from frame 2.
void BokenPop::hideSelect() {
  select_pop->visible = false;
  start_mc->visible = false;
  start_mc->gotoAndStop(1);
}

// Fills and unlocks the slots up to the party's size, drops any earlier level choice, and shows
// the popup last, when its contents are ready.
void BokenPop::_open() {
  const int heroes = yushaNum();
  for (int n = 1; n <= heroes; ++n) {
    const Hero h = hero(n);
    need<platform::TextField>(slotPath(n, "hp_name"))
        ->setText(std::to_string(main->tables().yushaHP(h.murabitoLv, h.soubiNo, h.soubiRank)));
    need<platform::TextField>(slotPath(n, "name_mc"))
        ->setText(main->tables().murabitoLetter(h.murabitoNo));
    need<platform::TextField>(slotPath(n, "lv_mc"))->setText(std::to_string(h.murabitoLv));
    const auto& mura = main->pictures().getMurabitoBitMapData(h.murabitoNo);
    const auto& soubi = main->pictures().getSoubiBitMapData(h.soubiNo);
    // A picture list may be shorter than expected: index 5 is used just when there are at least
    // six entries, otherwise the picture is emptied with null.
    bind::centre(*bitmapMurabitoArr[n], mura.size() > 5 ? mura[5] : nullptr);
    bind::centre(*bitmapSoubiArr[n], soubi.size() > 1 ? soubi[1] : nullptr);
    need(slotPath(n, "lock"))->visible = false;
  }
  need<platform::Clip>("daijin_msg")->gotoAndStop(heroes == 0 ? 2 : 1);
  // With 0 here _start_btn() does nothing until a level is picked on the map.
  bokenStage = 0;
  hideSelect();
  for (int i = 1; i <= kLevels; ++i) {
    auto* t = need<platform::Clip>("map.t" + std::to_string(i));
    // setMarkers() left these stopped at frame 1; the one marking the current level starts moving,
    // hidden ones stay still.
    if (t->visible) t->gotoAndPlay(1);
  }
  kakunin->visible = false;
  // The keyboard's focus opens on the newest level.
  for (int i = 1; i <= kLevels; ++i) {
    need("map.b" + std::to_string(i))->focusRole =
        i == nowStage() ? platform::FocusRole::Default : platform::FocusRole::Plain;
  }
  showAtCentre();
}

// The visible lock is itself the state tested: a locked slot ignores the press without a sound,
// and no hero record is read for it.
void BokenPop::_slot_btn(int no) {
  if (need(slotPath(no, "lock"))->visible) return;
  main->sound().clickSound.play();
  const Hero h = hero(no);
  auto& k = *kakunin;
  auto text = [this](const char* name, const std::string& s) {
    need<platform::TextField>(std::string("kakunin.") + name)->setText(s);
  };
  const auto& mura = main->pictures().getMurabitoBitMapData(h.murabitoNo);
  const auto& soubi = main->pictures().getSoubiBitMapData(h.soubiNo);
  need<PicHolder>("kakunin._in")->bitmap->setImage(mura.size() > 1 ? mura[1] : nullptr);
  // Both parts are kept so that the total is the sum of the two numbers displayed: 120 and 35
  // would show 155.
  const int muraHP = main->tables().murabitoHP(h.murabitoLv);
  const int soubiHP = main->tables().soubiHP(h.soubiNo, h.soubiRank);
  text("murabito_name", platform::Msg("村人{1}").arg(main->tables().murabitoLetter2(h.murabitoNo)));
  text("yusha_name", platform::Msg("勇者{1}").arg(main->tables().murabitoLetter2(h.murabitoNo)));
  text("lv_name", std::to_string(h.murabitoLv));
  text("hp_name_murabito", std::to_string(muraHP));
  text("soubi_name", main->tables().soubiName(h.soubiNo));
  text("rank_name", std::to_string(h.soubiRank));
  text("hp_name_soubi", std::to_string(soubiHP));
  need<PicHolder>("kakunin._in2")
      ->bitmap->setImage(main->pictures().getSoubiBitMapDataIcon(h.soubiNo));
  text("hp_name_kei", std::to_string(muraHP + soubiHP));
  auto* fig = need<PicHolder2>("kakunin._in3");
  bind::centre(*fig->bitmap, mura.size() > 5 ? mura[5] : nullptr);
  bind::centre(*fig->bitmap2, soubi.size() > 1 ? soubi[1] : nullptr);
  k.visible = true;
}

void BokenPop::_ok_btn() {
  main->sound().clickSound.play();
  kakunin->visible = false;
}

void BokenPop::_map_btn(int no) {
  // A level beyond the progress gives no sound and leaves the earlier choice untouched.
  if (no > nowStage()) return;
  main->sound().clickSound.play();
  bokenStage = no;
  const std::string n = std::to_string(no);
  // The background is found by name: level 3 uses the image "S3-1".
  need<PicHolder>("select_pop.start_mc.d_haikei")
      ->bitmap->setImage(main->library().image("S" + n + "-1"));
  need<platform::Clip>("select_pop.stage_mc.mark")->gotoAndStop(no);
  need<platform::TextField>("select_pop.stage_mc.stage_name1")->setText("LV" + n + ".");
  need<platform::TextField>("select_pop.stage_mc.stage_name2")
      ->setText(main->tables().stageName(no));
  select_pop->visible = true;
  start_mc->visible = true;
  start_mc->gotoAndPlay(2);
  // Dimming changes the look alone. The button still takes presses, and _start_btn() answers an
  // empty party with the refusal sound.
  MyUtil::meidoChange(*need("select_pop.start_btn"), yushaNum() == 0 ? kDimmed : 0);
}

void BokenPop::_start_btn() {
  if (bokenStage == 0) return;
  // Both conditions are tested against the store at the moment of the press, not against what the
  // map showed when it was opened.
  if (yushaNum() == 0 || bokenStage > nowStage()) {
    main->sound().ngSound.play();
    return;
  }
  main->toBoken(bokenStage);
}

void BokenPop::_ng_btn() {
  main->sound().clickSound.play();
  // bokenStage keeps its value here; the next map press overwrites it and _open() resets it.
  hideSelect();
}

void BokenPop::_close_btn() {
  main->sound().clickSound.play();
  _close();
}
