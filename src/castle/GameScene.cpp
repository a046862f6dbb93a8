/*
 * Builds the castle from its layout, connects its controls and drives it once per tick. The
 * constructor binds the children and hands the popups and the villager their references; _start()
 * then wires the controls, begins the loop and picks the notice or banner to open with. From there
 * play_loop() passes each tick through the strengthening, the banner countdown and the
 * conversation, returning early where a notice or popup holds the game. The notices and the
 * conversation work on this scene's fields, so the tick and the taps meet in that shared state.
 * _remove() stops it all again.
 */
#include "castle/GameScene.h"

#include <algorithm>
#include <cmath>

#include "app/ED.h"
#include "app/Main.h"
#include "app/OP.h"
#include "castle/AsobuPop.h"
#include "castle/HelpPop.h"
#include "castle/KyokaPop.h"
#include "castle/Murabito.h"
#include "castle/SetteiPop.h"
#include "castle/ShojiSoubiPop.h"
#include "castle/ShopPop.h"
#include "castle/SoubiPop.h"
#include "castle/StoryPop.h"
#include "castle/ZukanPop.h"
#include "platform/display/Msg.h"
#include "platform/library/RequiredChild.h"
#include "ui/PicHolder.h"
#include "ui/StagePlacement.h"

namespace {

// Both are counts of `startCnt`: the sound changes at 12, and at 80 the banner goes and the
// conversation begins.
constexpr int kBannerTicks = 80;
constexpr int kJingleTick = 12;
constexpr int kIconSize = 80;
constexpr int kIconReloadSec = 60;

}  // namespace

// Must run before a GameScene is built: the constructor looks its popups and villager up by these
// types.
void GameScene::registerClasses(platform::Library& library) {
  library.registerClass<Murabito>("Murabito");
  library.registerClass<SoubiPop>("SoubiPop");
  library.registerClass<ShojiSoubiPop>("ShojiSoubiPop");
  library.registerClass<ShopPop>("ShopPop");
  library.registerClass<KyokaPop>("KyokaPop");
  library.registerClass<SetteiPop>("SetteiPop");
  library.registerClass<ZukanPop>("ZukanPop");
  library.registerClass<StoryPop>("StoryPop");
  library.registerClass<HelpPop>("HelpPop");
  library.registerClass<AsobuPop>("AsobuPop");
  library.requireSymbol("GameScene", requiredChildren());
}

// Lists the children, by dotted path and type, that the scene and its notices look up by name.
// Keep it in step with those lookups when an element is added or renamed.
std::vector<platform::RequiredChild> GameScene::requiredChildren() {
  using platform::Clip;
  using platform::RequiredChild;
  std::vector<RequiredChild> r = {
      RequiredChild::of<Clip>("header"),
      RequiredChild::of<Clip>("header_dummy"),
      RequiredChild::of<Clip>("fotter"),
      RequiredChild::of<Clip>("siro_haikei"),
      RequiredChild::of<Clip>("osama"),
      RequiredChild::of<Clip>("daijin"),
      RequiredChild::of<Clip>("msg_mc"),
      RequiredChild::of<Clip>("msg_masta"),
      RequiredChild::of<Clip>("soubi_mc"),
      RequiredChild::of("tw_btn"),
      RequiredChild::of("target"),
      RequiredChild::of("target2"),
      RequiredChild::of<Clip>("start_pop"),
      RequiredChild::of<Clip>("first_pop"),
      RequiredChild::of<Clip>("review_pop"),
      RequiredChild::of<Clip>("clearPop"),
      RequiredChild::of<Clip>("kyokaOKPop"),
      RequiredChild::of("test_btn"),
      RequiredChild::of<Murabito>("murabito"),
      RequiredChild::of<platform::Container>("popups"),
      RequiredChild::of<ShojiSoubiPop>("popups.shojiSoubiPop"),
      RequiredChild::of<SoubiPop>("popups.soubiPop"),
      RequiredChild::of<ShopPop>("popups.shopPop"),
      RequiredChild::of<KyokaPop>("popups.kyokaPop"),
      RequiredChild::of<SetteiPop>("popups.setteiPop"),
      RequiredChild::of<ZukanPop>("popups.zukanPop"),
      RequiredChild::of<StoryPop>("storyPop"),
      RequiredChild::of<HelpPop>("popups.helpPop"),
      RequiredChild::of<AsobuPop>("popups.asobuPop"),
      RequiredChild::of<Clip>("kyokaChu"),
      RequiredChild::of("kyokaOKPop.ok_btn"),
      RequiredChild::of<Clip>("header.speed_btn"),
      RequiredChild::of<Clip>("fotter.boken_num_mc"),
      RequiredChild::of("fotter.zukan_btn"),
      RequiredChild::of("fotter.settei_btn"),
      RequiredChild::of("fotter.shoji_soubi_btn"),
      RequiredChild::of("fotter.kyoka_btn"),
      RequiredChild::of("fotter.boken_btn"),
      RequiredChild::of<Clip>("start_pop._in"),
      RequiredChild::of("first_pop.ok_btn"),
      RequiredChild::of("review_pop.ok_btn"),
      RequiredChild::of("review_pop.ng_btn"),
      RequiredChild::of("clearPop.ok_btn"),
      RequiredChild::of<PicHolder>("clearPop.pic"),
      RequiredChild::of<Clip>("clearPop.stage_mark"),
      RequiredChild::of<Clip>("kyokaOKPop.shiro_name"),
      RequiredChild::of<Clip>("kyokaOKPop.siro_mae"),
      RequiredChild::of<Clip>("kyokaOKPop.siro_ima"),
      RequiredChild::of<platform::TextField>("msg_mc.msg_txt"),
      RequiredChild::of<PicHolder>("soubi_mc.holder"),
  };
  // Gives `clearPop.box1` and `clearPop.box1.icon` up to box 3, the names
  // CastleNotices::showClear() builds.
  for (int i = 1; i <= 3; ++i) {
    const std::string box = "clearPop.box" + std::to_string(i);
    r.push_back(RequiredChild::of<platform::Container>(box));
    r.push_back(RequiredChild::of<PicHolder>(box + ".icon"));
  }
  // Each look of the backdrop has the buttons wired while it shows.
  for (int look = 1; look <= Limits::maxShiroRank; ++look) {
    // Look 3, for example, needs `siro_haikei.look3.help_btn`, which wireBackdrop() reaches
    // through the backdrop's current frame.
    const std::string at = "siro_haikei.look" + std::to_string(look) + ".";
    for (const char* button : {"help_btn", "shop_btn", "asobu_btn"})
      r.push_back(RequiredChild::of(at + button));
  }
  return r;
}

GameScene::GameScene(int sceneNo, Main& main)
    : Scene(sceneNo, main), rules_(main.state(), main.tables(), main.pro()) {
  name = "gameScene";
  // The layout's elements become the scene's own children.
  auto layout = main.library().create("GameScene");
  // Taken while the layout object is at hand. The loop below then moves its first child to the
  // scene's end each time, which keeps the stacking order.
  layoutSource_ = platform::SymbolSource::of(*layout);
  while (layout->numChildren() > 0) addChildAt(layout->removeChildAt(0), numChildren());

  // These pointers do not own anything: the elements are the scene's children, directly or deeper
  // down.
  header = need<platform::Clip>("header");
  header_dummy = need<platform::Clip>("header_dummy");
  fotter = need<platform::Clip>("fotter");
  siro_haikei = need<platform::Clip>("siro_haikei");
  osama = need<platform::Clip>("osama");
  daijin = need<platform::Clip>("daijin");
  msg_mc = need<platform::Clip>("msg_mc");
  msg_masta = need<platform::Clip>("msg_masta");
  soubi_mc = need<platform::Clip>("soubi_mc");
  tw_btn = need("tw_btn");
  target = need("target");
  target2 = need("target2");
  start_pop = need<platform::Clip>("start_pop");
  first_pop = need<platform::Clip>("first_pop");
  review_pop = need<platform::Clip>("review_pop");
  clearPop = need<platform::Clip>("clearPop");
  kyokaOKPop = need<platform::Clip>("kyokaOKPop");
  kyokaChu = need<platform::Clip>("kyokaChu");
  test_btn = need("test_btn");
  murabito = need<Murabito>("murabito");
  auto* layer = need<platform::Container>("popups");
  setteiPop = need<SetteiPop>("popups.setteiPop");
  zukanPop = need<ZukanPop>("popups.zukanPop");
  storyPop = need<StoryPop>("storyPop");
  asobuPop = need<AsobuPop>("popups.asobuPop");
  shojiSoubiPop = need<ShojiSoubiPop>("popups.shojiSoubiPop");
  kyokaPop = need<KyokaPop>("popups.kyokaPop");
  shopPop = need<ShopPop>("popups.shopPop");
  helpPop = need<HelpPop>("popups.helpPop");
  soubiPop = need<SoubiPop>("popups.soubiPop");

  // Comes before the header's copy takes its position and before the villager is given the scene,
  // so both find the bars and `target2` already moved.
  fitToDisplay();
  main.setMainSound(0);
  for (auto* p : {review_pop, clearPop, kyokaOKPop, first_pop}) StagePlacement::park(*p);

  // `bokenPop` is null until this has searched the layer.
  attachPopups(*layer);
  murabito->_ini(main, *this);
  murabito->_set(getMurabitoNo());

  tw_btn->visible = false;
  msg_mc->visible = false;
  soubi_mc->visible = false;

  // This is the scene's own clamp(), run before showHeader() so that the header shows the counters
  // as the rules leave them.
  clamp();
  showHeader();
  // Laid exactly over the header, so showing the copy above a popup does not make the counters
  // jump.
  header_dummy->x = header->x;
  header_dummy->y = header->y;
  header_dummy->visible = false;
  fillBanner();

  showBokenNum();
  osama->gotoAndStop(1);
  daijin->gotoAndStop(1);
  // Set before placeIconAd(), which finds the icon's marker in the look of the current frame.
  siro_haikei->gotoAndStop(std::clamp(state().shiroRank(), 1, Limits::maxShiroRank));
  placeIconAd(true);

  // The saved setting only gives the starting pace; _speed_btn() changes it for this visit without
  // writing it back.
  if (state().setting(GameState::Setting::kFastEquip) == 1) showSpeed(1);
  // The backdrop test control is a developer's tool only.
  test_btn->visible = main.debug();
}

// The loop and the controls are unwired by their sets if _remove never came.
GameScene::~GameScene() = default;

// `bokenPop` may be null, so callers test each entry before using it.
std::vector<ModalPopup*> GameScene::popups() const {
  return {setteiPop, zukanPop, storyPop, asobuPop, shojiSoubiPop,
          kyokaPop,  shopPop,  helpPop,  bokenPop, soubiPop};
}

void GameScene::attachPopups(platform::Container& layer) {
  const std::vector<CastlePop*> own = {setteiPop, zukanPop, storyPop, asobuPop, shojiSoubiPop,
                                       kyokaPop,  shopPop,  helpPop,  soubiPop};
  for (CastlePop* p : own) p->_ini(main, *this);
  // The popup another folder puts on the layer is the expedition's set-up:
  // it is told the game and the screen, and opens from the footer.
  for (int i = 0; i < layer.numChildren(); ++i) {
    auto* p = dynamic_cast<ModalPopup*>(layer.childAt(i));
    // Anything on the layer that is not a modal popup, or was set up above, is passed over.
    if (!p || std::find(own.begin(), own.end(), p) != own.end()) continue;
    bokenPop = p;
    p->attach(main, *this);
  }
}

void GameScene::fitToDisplay() {
  // Taller screens show more than the design stage: the bars move out to the
  // edges and the villager enters from the new bottom edge.
  // The header goes up by half the extra height rounded up, to the top edge;
  // the footer down by half rounded down, where the footer advert's band
  // begins, so that an odd extra height leaves no unit of it under the band.
  const int extra = main.displaynHeight() - main.stageHeight;
  // With 101 extra units the header goes up by 51 and the footer down by 50; with none, nothing
  // moves.
  const int up = static_cast<int>(std::ceil(extra / 2.0));
  const int down = extra / 2;
  header->y -= up;
  fotter->y += down;
  target2->y += down;
}

void GameScene::clamp() {
  rules_.capCounters();
}

void GameScene::showHeader() {
  fillHeader(*header);
  fillHeader(*header_dummy);
}

void GameScene::fillHeader(platform::Clip& h) {
  const auto& st = state();
  // The state's day runs four ahead of the one shown: 5 reads as day 1. The banner and the review
  // test in _start() use the same offset.
  bind::setText(h, "day_txt", platform::Msg("{1z}日目").arg(st.day() - 4));
  bind::setText(h, "point_txt", std::to_string(st.gold()) + " G");
  for (int k = 1; k <= 3; ++k) {
    bind::setText(h, "ishi" + std::to_string(k) + "_txt",
                  platform::Msg("header", "{1} コ").arg(st.stones(k)));
  }
  for (int k = 1; k <= 2; ++k) {
    bind::setText(h, "item" + std::to_string(k) + "_txt", std::to_string(st.items(k)));
  }
  const int rank = st.shiroRank();
  bind::setText(h, "rank_txt", std::to_string(rank));
  // The number above shows the rank as it is, while the name label is kept to the frames of valid
  // ranks.
  if (auto* label = dynamic_cast<platform::Clip*>(h.find("shiro_name"))) {
    label->gotoAndStop(std::clamp(rank, 1, Limits::maxShiroRank));
  }
}

void GameScene::stateChanged() {
  showHeader();
}

void GameScene::showHeaderCopy(bool withStones) {
  showHeader();
  for (int k = 1; k <= 3; ++k) {
    const std::string ks = std::to_string(k);
    // Visibility is set both ways at each call, because the copy keeps what the previous popup
    // asked for. An element the layout lacks is skipped.
    for (const std::string& path : {"icon_ishi" + ks, "ishi" + ks + "_txt"}) {
      if (auto* e = header_dummy->find(path)) e->visible = withStones;
    }
  }
  header_dummy->visible = true;
}

void GameScene::hideHeaderCopy() {
  header_dummy->visible = false;
}

void GameScene::showBokenNum() {
  const int heroes = std::clamp(state().yushaNum(), 0, Limits::yushaMax);
  // Frame 1 stands for an empty party, so three heroes show frame 4.
  bind::need<platform::Clip>(*fotter, "boken_num_mc")->gotoAndStop(heroes + 1);
  // With the party full, setting out is what the keyboard's Return does next.
  bind::need(*fotter, "boken_btn")->focusRole =
      heroes == Limits::yushaMax ? platform::FocusRole::Default : platform::FocusRole::Plain;
}

void GameScene::fillBanner() {
  const std::string day = platform::Msg("{1z}日目 スタート").arg(state().day() - 4);
  auto* in = bind::need<platform::Clip>(*start_pop, "_in");
  bind::setText(*in, "day_mc.day_txt1", day);
  bind::setText(*in, "day_mc.day_txt2", day);
  // The banner is placed now but held on its first frame; playBanner() sets it going once no
  // notice is in the way.
  in->gotoAndStop(1);
  StagePlacement::showAtCentre(*start_pop);
}

// `startCnt` needs no reset for a banner held back by an opening notice, since play_loop() does
// not count while one is visible.
void GameScene::playBanner() {
  bind::need<platform::Clip>(*start_pop, "_in")->gotoAndPlay(1);
}

// Frame 3 pairs with the child `look3`. The result follows the current frame and is null when that
// child is absent.
platform::Clip* GameScene::backdropLook() const {
  return siro_haikei->childAs<platform::Clip>("look" + std::to_string(siro_haikei->currentFrame()));
}

void GameScene::placeIconAd(bool load) {
  // The icon sits at the shown look's marker; its background colour follows
  // the castle rank from the next load on.
  Ad* icon = main.ads().ad_icon1();
  auto* look = backdropLook();
  if (!icon || !look) return;
  const auto* marker = bind::need(*look, "ad1");
  // A marker at x -100 puts the icon at 220; y is taken as it is.
  const int x = static_cast<int>(marker->x) + 320;
  const int y = static_cast<int>(marker->y);
  icon->adUrl = main.ads().getIconURL();
  // The constructor asks for a load; setBackdrop() passes false, so changing the look goes through
  // _setOnly().
  if (load) {
    icon->_set(x, y, kIconSize, kIconSize, kIconReloadSec);
  } else {
    icon->_setOnly(x, y, kIconSize, kIconSize, kIconReloadSec);
  }
}

void GameScene::followPopupsWithIcon(bool popFlg) {
  // The icon is a view above the game: it leaves while a popup lies over
  // the castle and comes back with its page when the popups are closed.
  Ad* icon = main.ads().ad_icon1();
  // Acts only on an icon with `ngFlg` 0 and `compFlg` 1. The tests of `StartFlg` below let the
  // tick call this every time, with a start or stop only when something changes.
  if (!icon || icon->ngFlg != 0 || icon->compFlg != 1) return;
  if (popFlg && icon->StartFlg == 1) icon->_stop();
  if (!popFlg && icon->StartFlg == 0) icon->_start();
}

// ---- controls ---------------------------------------------------------------

void GameScene::wire(platform::DisplayObject& element, void (GameScene::*handler)()) {
  controls_.onRelease(element, [this, handler] { (this->*handler)(); });
}

void GameScene::wire(platform::DisplayObject& element, std::function<void()> action) {
  controls_.onRelease(element, std::move(action));
}

void GameScene::unwire(platform::DisplayObject& element) {
  controls_.remove(element);
}

// Only the look on display is wired. Each look has its own `asobu_btn`, so its visibility is set
// again with every change of look.
void GameScene::wireBackdrop() {
  auto* look = backdropLook();
  if (!look) return;
  wire(*bind::need(*look, "help_btn"), &GameScene::_help_btn);
  wire(*bind::need(*look, "shop_btn"), &GameScene::_shop_btn);
  auto* asobu = bind::need(*look, "asobu_btn");
  asobu->visible = !asobuHidden_;
  wire(*asobu, &GameScene::_asobu_btn);
}

// Works on the current frame's look, so it has to be called before the backdrop moves to another
// one.
void GameScene::unwireBackdrop() {
  auto* look = backdropLook();
  if (!look) return;
  for (const char* n : {"help_btn", "shop_btn", "asobu_btn"})
    controls_.remove(*bind::need(*look, n));
}

void GameScene::_start() {
  // The test keeps a repeated _start() from ticking twice per frame, and clearing the controls
  // keeps it from answering one tap twice.
  if (loop_.empty()) loop_.onTick(main.stage(), [this] { play_loop(); });
  controls_.clear();
  wire(*bind::need(*header, "speed_btn"), &GameScene::_speed_btn);
  wire(*bind::need(*fotter, "zukan_btn"), &GameScene::_zukan_btn);
  wire(*bind::need(*fotter, "settei_btn"), &GameScene::_settei_btn);
  wire(*bind::need(*fotter, "shoji_soubi_btn"), &GameScene::_shoji_soubi_btn);
  wire(*bind::need(*fotter, "kyoka_btn"), &GameScene::_kyoka_btn);
  wire(*bind::need(*fotter, "boken_btn"), &GameScene::_boken_btn);
  wire(*msg_mc, &GameScene::_msg_mc);
  wire(*tw_btn, &GameScene::_tw_btn);
  wire(*test_btn, &GameScene::_test_btn);
  wire(*bind::need(*clearPop, "ok_btn"), [this] { notices_.clearOk(); });
  // Settled before wireBackdrop(), which reads it to show or hide the button.
  asobuHidden_ = !main.ads().sinsaCheck();
  wireBackdrop();

  murabito->_start();
  const auto& st = state();
  if (!st.greeted()) notices_.showFirst();
  if (st.clearNotice() == 1) notices_.showClear(1);
  if (st.clearNotice() == 2) notices_.showClear(2);
  if (Ad* ad = main.ads().ad_fotter()) ad->_start();
  // The review request waits until the third day shown (7 in the state), until it has no answer
  // yet, and until neither the greeting nor the clear notice is up.
  if (!first_pop->visible && !clearPop->visible && st.day() - 4 >= 3 && st.review() == 0 &&
      main.ads().sinsaCheck()) {
    notices_.showReview();
  }
  // With a notice up the banner stays still: the notice's button starts it.
  if (!first_pop->visible && !clearPop->visible && !review_pop->visible) playBanner();
}

void GameScene::_remove() {
  if (Ad* ad = main.ads().ad_fotter()) ad->_stop();
  if (Ad* ad = main.ads().ad_icon1()) ad->_stop();
  // The tick ends before the popups, the villager and the sheet are taken down, so it cannot run
  // on them half removed.
  loop_.clear();
  controls_.clear();
  for (ModalPopup* p : popups()) {
    if (p) p->_remove();
  }
  murabito->_remove();
  // The sheet's callback points into this scene's sharing part, so the sheet must not outlast the
  // scene.
  socialTW.reset();
  if (ed) ed->_remove();
  if (op) op->_remove();
}

void GameScene::_speed_btn() {
  main.sound().clickSound.play();
  speedFlg = speedFlg == 0 ? 1 : 0;
  // Frame 1 is the normal pace, frame 2 the fast one.
  bind::need<platform::Clip>(*header, "speed_btn")->gotoAndStop(speedFlg + 1);
}

void GameScene::openPop(ModalPopup* pop) {
  // Popups that belong to other parts of the castle join the layout's popup
  // layer; until then their buttons refuse the tap.
  if (!pop) {
    main.sound().ngSound.play();
    return;
  }
  main.sound().clickSound.play();
  // The list of owned equipment opens at a given page, so it is called by its own type; the others
  // open through the base class.
  if (pop == shojiSoubiPop) {
    shojiSoubiPop->_open(1);
  } else {
    pop->_open();
  }
  // The icon leaves with the tap, not a frame later.
  followPopupsWithIcon(true);
}

void GameScene::_zukan_btn() {
  openPop(zukanPop);
}
void GameScene::_settei_btn() {
  openPop(setteiPop);
}
void GameScene::_shoji_soubi_btn() {
  openPop(shojiSoubiPop);
}
void GameScene::_kyoka_btn() {
  openPop(kyokaPop);
}
void GameScene::_boken_btn() {
  openPop(bokenPop);
}
void GameScene::_help_btn() {
  openPop(helpPop);
}
void GameScene::_shop_btn() {
  openPop(shopPop);
}
void GameScene::_asobu_btn() {
  openPop(asobuPop);
}

void GameScene::_test_btn() {
  // Steps to the next look and wraps round: frame 3 goes to 4, and the last rank's frame gives
  // remainder 0 and so returns to 1.
  setBackdrop(siro_haikei->currentFrame() % Limits::maxShiroRank + 1);
}

void GameScene::setBackdrop(int look) {
  // The order matters: the old look's buttons are released while its frame still shows, then the
  // icon and the new buttons are looked up on the new frame.
  unwireBackdrop();
  siro_haikei->gotoAndStop(look);
  placeIconAd(false);
  wireBackdrop();
}

const GameState& GameScene::state() const {
  return main.state();
}

void GameScene::showSpeed(int flg) {
  speedFlg = flg;
  bind::need<platform::Clip>(*header, "speed_btn")->gotoAndStop(speedFlg + 1);
}

void GameScene::openStory(int shiroRank) {
  storyPop->_open(shiroRank);
}

void GameScene::playOpening() {
  // Made on first use and kept, so later calls replay the same object. It is raised each time,
  // because other children may lie above it by then.
  if (!op) {
    op = addChild(std::make_unique<OP>(main));
    op->name = "op";
  }
  bringToTop(op);
  op->_start();
}

bool GameScene::strengthenedNoticeUp() const {
  return kyokaOKPop->visible;
}

platform::DisplayObject& GameScene::strengthenedNoticeOk() {
  return *bind::need(*kyokaOKPop, "ok_btn");
}

// The conversation starts from count 0, so the first line appears ten ticks later.
void GameScene::villagerAtKing() {
  stat = 1;
  statCnt = 0;
}

// The footer takes in the new hero, and the restarted count times that hero's line. `stat` stays
// as it is.
void GameScene::villagerEquipped() {
  showBokenNum();
  statCnt = 0;
}

// ---- the tick ------------------------------------------------------------------

bool GameScene::popupOpen() const {
  // This notice is a plain clip and not among popups(), so it is asked for separately. The
  // greeting, review and clear notices are left out here; play_loop() tests them itself.
  if (kyokaOKPop->visible) return true;
  for (ModalPopup* p : popups()) {
    if (p && p->isOpen()) return true;
  }
  return false;
}

void GameScene::play_loop() {
  // By now the ending's touch handler has returned, so the finished object can be destroyed.
  edDone.reset();
  // While the ending plays, the castle stands still: no banner count, construction or
  // conversation.
  if (ed) return;
  if (clearPop->visible || first_pop->visible || review_pop->visible) return;
  // Taken before the strengthening step, which can close and open popups. The icon asks again
  // afterwards, but the return further down goes by this earlier answer.
  const bool popFlg = popupOpen();
  tw_btn->visible = msg_mc->visible;
  // Placed ahead of the returns below, so the construction runs on under an open popup and during
  // the banner.
  notices_.strengtheningStep();
  if (startFlg == 0) {
    // Counts under open popups too; only the three notices and the ending hold it.
    ++startCnt;
    if (startCnt == kJingleTick) main.setMainSound(2);
    if (startCnt == kBannerTicks) {
      start_pop->visible = false;
      // Started under an open popup, a ready icon leaves again before the
      // frame is drawn.
      if (Ad* ad = main.ads().ad_icon1()) ad->_start();
      followPopupsWithIcon(popupOpen());
      startFlg = 1;
      main.setMainSound(1);
    }
    return;
  }
  followPopupsWithIcon(popupOpen());
  // With a popup open neither the villager nor `statCnt` advances, so a line's delay resumes where
  // it stopped.
  if (popFlg) return;
  // Counted before the step, so a count set back to 0 reads 1 on the next tick and reaches 10 on
  // the tenth.
  ++statCnt;
  conversation_.step();
}

// Answered between ticks: the state a tap sets is first stepped on the next tick without a popup.
void GameScene::_msg_mc() {
  conversation_.tap();
}

// ---- villagers and the owned list ---------------------------------------------

int GameScene::getMurabitoNo() const {
  return rules_.drawVillagerNo(main.random());
}

int GameScene::getSoubiShojiNum() const {
  return state().ownedCount();
}
