#include "castle/GameScene.h"

#include <algorithm>
#include <cmath>

#include "app/ED.h"
#include "app/Main.h"
#include "app/OP.h"
#include "castle/AsobuPop.h"
#include "castle/CastlePop.h"
#include "castle/HelpPop.h"
#include "castle/KyokaPop.h"
#include "castle/Murabito.h"
#include "castle/SetteiPop.h"
#include "castle/ShojiSoubiPop.h"
#include "castle/ShopPop.h"
#include "castle/SoubiPop.h"
#include "castle/StoryPop.h"
#include "castle/ZukanPop.h"
#include "common/MyUtil.h"
#include "platform/library/RequiredChild.h"
#include "platform/log/Log.h"
#include "platform/share/ShareService.h"
#include "state/SaveData.h"
#include "state/SaveKeys.h"
#include "ui/PicHolder.h"
#include "ui/StagePlacement.h"

namespace {

constexpr int kBannerTicks = 80;
constexpr int kJingleTick = 12;
constexpr int kMsgDelay = 10;
constexpr int kPartyFullDelay = 36;
constexpr int kIconSize = 80;
constexpr int kIconReloadSec = 60;

// Replaces the first occurrence only: a template may name a placeholder twice.
void replaceFirst(std::string& s, const std::string& from, const std::string& to) {
  if (const auto at = s.find(from); at != std::string::npos) s.replace(at, from.size(), to);
}

// The first line of every share.
constexpr const char* kShareOpening =
    "王様「樹齢千年の木で作ったこんぼうである」勇者「しょぼ・・」";

// Whether the device has a share sheet for the share's service.
bool shareSheetOffered(const Main& main) {
  return main.share() && main.share()->available(platform::ShareService::Target::kTwitter);
}

void setText(platform::Container& in, const std::string& path, const std::string& text) {
  if (auto* t = dynamic_cast<platform::TextField*>(in.find(path))) t->setText(text);
}

}  // namespace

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
  for (int i = 1; i <= 3; ++i) {
    const std::string box = "clearPop.box" + std::to_string(i);
    r.push_back(RequiredChild::of<platform::Container>(box));
    r.push_back(RequiredChild::of<PicHolder>(box + ".icon"));
  }
  // Each look of the backdrop has the buttons wired while it shows.
  for (int look = 1; look <= Limits::maxShiroRank; ++look) {
    const std::string at = "siro_haikei.look" + std::to_string(look) + ".";
    for (const char* button : {"help_btn", "shop_btn", "asobu_btn"})
      r.push_back(RequiredChild::of(at + button));
  }
  return r;
}

template <typename T>
T* GameScene::needIn(const platform::Container& from, const std::string& path) const {
  return platform::requireChild<T>(from, path);
}

template <typename T>
T* GameScene::need(const std::string& path) const {
  return platform::requireChild<T>(*this, path, layoutSource_);
}

GameScene::GameScene(int sceneNo, Main& main) : Scene(sceneNo, main) {
  name = "gameScene";
  // The layout's elements become the scene's own children.
  auto layout = main.library().create("GameScene");
  layoutSource_ = platform::SymbolSource::of(*layout);
  while (layout->numChildren() > 0) addChildAt(layout->removeChildAt(0), numChildren());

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
  bokenPop = dynamic_cast<ModalPopup*>(layer->child("bokenPop"));
  soubiPop = need<SoubiPop>("popups.soubiPop");

  fitToDisplay();
  main.setMainSound(0);
  for (auto* p : {review_pop, clearPop, kyokaOKPop, first_pop}) StagePlacement::park(*p);

  for (ModalPopup* p : popups()) {
    if (auto* own = dynamic_cast<CastlePop*>(p)) {
      own->_ini(main, *this);
    } else if (p) {
      p->attach(main, *this);
    }
  }
  murabito->_ini(main, *this);
  murabito->_set(getMurabitoNo());

  tw_btn->visible = false;
  msg_mc->visible = false;
  soubi_mc->visible = false;

  clamp();
  showHeader();
  header_dummy->x = header->x;
  header_dummy->y = header->y;
  header_dummy->visible = false;
  fillBanner();

  showBokenNum();
  osama->gotoAndStop(1);
  daijin->gotoAndStop(1);
  siro_haikei->gotoAndStop(
      std::clamp<std::int64_t>(main.so->getInt(SaveKeys::shiroRank), 1, Limits::maxShiroRank));
  placeIconAd(true);

  if (main.so->getInt(SaveKeys::soubi_sokudo) == 1) {
    speedFlg = 1;
    needIn<platform::Clip>(*header, "speed_btn")->gotoAndStop(2);
  }
  // The backdrop test control is a developer's tool only.
  test_btn->visible = main.debug();
}

// The loop and the controls are unwired by their sets if _remove never came.
GameScene::~GameScene() = default;

std::vector<ModalPopup*> GameScene::popups() const {
  return {setteiPop, zukanPop, storyPop, asobuPop, shojiSoubiPop,
          kyokaPop,  shopPop,  helpPop,  bokenPop, soubiPop};
}

void GameScene::fitToDisplay() {
  // Taller screens show more than the design stage: the bars move out to the
  // edges and the villager enters from the new bottom edge.
  const int extra = main.displaynHeight() - main.stageHeight;
  const int amt = static_cast<int>(std::ceil(extra / 2.0));
  header->y -= amt;
  fotter->y += amt;
  target2->y += amt;
}

void GameScene::clamp() {
  auto& so = *main.so;
  for (const char* k : {SaveKeys::point, SaveKeys::ishi1, SaveKeys::ishi2, SaveKeys::ishi3}) {
    if (so.getInt(k) > Limits::maxPoint) so.set(k, Limits::maxPoint);
  }
  for (const char* k : {SaveKeys::item1, SaveKeys::item2}) {
    if (so.getInt(k) > Limits::lvMax) so.set(k, Limits::lvMax);
  }
}

void GameScene::showHeader() {
  fillHeader(*header);
  fillHeader(*header_dummy);
}

void GameScene::fillHeader(platform::Clip& h) {
  const auto& so = *main.so;
  setText(h, "day_txt", MyUtil::Han2Zen(std::to_string(so.getInt(SaveKeys::day) - 4)) + "日目");
  setText(h, "point_txt", std::to_string(so.getInt(SaveKeys::point)) + " G");
  for (const char* k : {SaveKeys::ishi1, SaveKeys::ishi2, SaveKeys::ishi3}) {
    setText(h, std::string(k) + "_txt", std::to_string(so.getInt(k)) + " コ");
  }
  for (const char* k : {SaveKeys::item1, SaveKeys::item2}) {
    setText(h, std::string(k) + "_txt", std::to_string(so.getInt(k)));
  }
  const int rank = so.getInt(SaveKeys::shiroRank);
  setText(h, "rank_txt", std::to_string(rank));
  if (auto* label = dynamic_cast<platform::Clip*>(h.find("shiro_name"))) {
    label->gotoAndStop(std::clamp(rank, 1, Limits::maxShiroRank));
  }
}

void GameScene::stateChanged() {
  const std::int64_t ishi1 = main.so->getInt(SaveKeys::ishi1);
  for (auto* h : {header, header_dummy}) setText(*h, "ishi1_txt", std::to_string(ishi1) + " コ");
}

void GameScene::showBokenNum() {
  needIn<platform::Clip>(*fotter, "boken_num_mc")
      ->gotoAndStop(
          std::clamp<std::int64_t>(main.so->getInt(SaveKeys::yushaNum), 0, Limits::yushaMax) + 1);
}

void GameScene::fillBanner() {
  const std::string day =
      MyUtil::Han2Zen(std::to_string(main.so->getInt(SaveKeys::day) - 4)) + "日目 スタート";
  auto* in = needIn<platform::Clip>(*start_pop, "_in");
  setText(*in, "day_mc.day_txt1", day);
  setText(*in, "day_mc.day_txt2", day);
  in->gotoAndStop(1);
  StagePlacement::showAtCentre(*start_pop);
}

void GameScene::playBanner() {
  needIn<platform::Clip>(*start_pop, "_in")->gotoAndPlay(1);
}

platform::Clip* GameScene::backdropLook() const {
  return siro_haikei->childAs<platform::Clip>("look" + std::to_string(siro_haikei->currentFrame()));
}

void GameScene::placeIconAd(bool load) {
  // The icon sits at the shown look's marker; its background colour follows
  // the castle rank from the next load on.
  Ad* icon = main.ads().ad_icon1();
  auto* look = backdropLook();
  if (!icon || !look) return;
  const auto* marker = needIn(*look, "ad1");
  const int x = static_cast<int>(marker->x) + 320;
  const int y = static_cast<int>(marker->y);
  icon->adUrl = main.ads().getIconURL();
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
  if (!icon || icon->ngFlg != 0 || icon->compFlg != 1) return;
  if (popFlg && icon->StartFlg == 1) icon->_stop();
  if (!popFlg && icon->StartFlg == 0) icon->_start();
}

// ---- controls ---------------------------------------------------------------

void GameScene::wire(platform::DisplayObject& element, void (GameScene::*handler)()) {
  controls_.onRelease(element, [this, handler] { (this->*handler)(); });
}

void GameScene::wireBackdrop() {
  auto* look = backdropLook();
  if (!look) return;
  wire(*needIn(*look, "help_btn"), &GameScene::_help_btn);
  wire(*needIn(*look, "shop_btn"), &GameScene::_shop_btn);
  auto* asobu = needIn(*look, "asobu_btn");
  asobu->visible = !asobuHidden_;
  wire(*asobu, &GameScene::_asobu_btn);
}

void GameScene::unwireBackdrop() {
  auto* look = backdropLook();
  if (!look) return;
  for (const char* n : {"help_btn", "shop_btn", "asobu_btn"}) controls_.remove(*needIn(*look, n));
}

void GameScene::_start() {
  if (loop_.empty()) loop_.onTick(main.stage(), [this] { play_loop(); });
  controls_.clear();
  wire(*needIn(*header, "speed_btn"), &GameScene::_speed_btn);
  wire(*needIn(*fotter, "zukan_btn"), &GameScene::_zukan_btn);
  wire(*needIn(*fotter, "settei_btn"), &GameScene::_settei_btn);
  wire(*needIn(*fotter, "shoji_soubi_btn"), &GameScene::_shoji_soubi_btn);
  wire(*needIn(*fotter, "kyoka_btn"), &GameScene::_kyoka_btn);
  wire(*needIn(*fotter, "boken_btn"), &GameScene::_boken_btn);
  wire(*msg_mc, &GameScene::_msg_mc);
  wire(*tw_btn, &GameScene::_tw_btn);
  wire(*test_btn, &GameScene::_test_btn);
  wire(*needIn(*clearPop, "ok_btn"), &GameScene::_clear_pop_ok);
  asobuHidden_ = !main.ads().sinsaCheck();
  wireBackdrop();

  murabito->_start();
  auto& so = *main.so;
  if (so.getInt(SaveKeys::firstFlg) == 0) showFirstPop();
  if (so.getInt(SaveKeys::clearPopDisp) == 1) showClearPop(1);
  if (so.getInt(SaveKeys::clearPopDisp) == 2) showClearPop(2);
  if (Ad* ad = main.ads().ad_fotter()) ad->_start();
  if (!first_pop->visible && !clearPop->visible && so.getInt(SaveKeys::day) - 4 >= 3 &&
      so.getInt(SaveKeys::review) == 0 && main.ads().sinsaCheck()) {
    showReviewPop();
  }
  if (!first_pop->visible && !clearPop->visible && !review_pop->visible) playBanner();
}

void GameScene::_remove() {
  if (Ad* ad = main.ads().ad_fotter()) ad->_stop();
  if (Ad* ad = main.ads().ad_icon1()) ad->_stop();
  loop_.clear();
  controls_.clear();
  for (ModalPopup* p : popups()) {
    if (p) p->_remove();
  }
  murabito->_remove();
  socialTW.reset();
  if (ed) ed->_remove();
  if (op) op->_remove();
}

void GameScene::_speed_btn() {
  main.sound().clickSound.play();
  speedFlg = speedFlg == 0 ? 1 : 0;
  needIn<platform::Clip>(*header, "speed_btn")->gotoAndStop(speedFlg + 1);
}

void GameScene::openPop(ModalPopup* pop) {
  // Popups that belong to other parts of the castle join the layout's popup
  // layer; until then their buttons refuse the tap.
  if (!pop) {
    main.sound().ngSound.play();
    return;
  }
  main.sound().clickSound.play();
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

void GameScene::_tw_btn() {
  const auto* t = dynamic_cast<const platform::TextField*>(msg_mc->child("msg_txt"));
  const std::string line = t ? t->text() : std::string();
  main.sound().clickSound.play();
  if (!shareSheetOffered(main)) {
    main._tw(line);
    return;
  }
  shareOnSheet(std::string(kShareOpening) + "\n-------------------\n" + line,
               [this] { return sharePicture(); });
}

void GameScene::_tw_btn2() {
  if (!shareSheetOffered(main)) {
    main._tw("");
    return;
  }
  shareOnSheet(std::string(kShareOpening) + "\n", [this] {
    if (!SNSBIT) SNSBIT = main.library().image("SNSBIT");
    return SNSBIT;
  });
}

void GameScene::replaceSocailUI() {
  // The old sheet goes first: its outcome, if still on its way, is dropped.
  socialTW.reset();
  socialTW = main.share()->createSheet(platform::ShareService::Target::kTwitter,
                                       [this](bool shared) { onConmpleteTW(shared); });
}

void GameScene::onConmpleteTW(bool) {}

std::shared_ptr<const platform::Image> GameScene::sharePicture() const {
  auto& pictures = main.pictures();
  switch (stat) {
    case 1:
      return main.library().image("King-1");
    case 2:
    case 3:
      if (murabito->soubiNo < 1 || murabito->soubiNo > Limits::soubiMax) return nullptr;
      return pictures.getSoubiBitMapDataIcon(murabito->soubiNo);
    case 5: {
      if (murabito->murabitoNo < 1 || murabito->murabitoNo > Limits::murabitoMax) return nullptr;
      const auto& looks = pictures.getMurabitoBitMapData(murabito->murabitoNo);
      return looks.size() > 1 ? looks[1] : nullptr;
    }
    case 6:
      return main.library().image("Minister-1");
    default:
      return nullptr;
  }
}

void GameScene::shareOnSheet(
    const std::string& text,
    const std::function<std::shared_ptr<const platform::Image>()>& picture) {
  // A refused step ends the share quietly: the player sees nothing, and the
  // browser does not open in its place.
  try {
    replaceSocailUI();
    auto image = picture();
    const bool done = socialTW && socialTW->clear() && socialTW->setText(text) &&
                      socialTW->addUrl("http://" + main.domain() + "/rq-zemo") &&
                      (!image || socialTW->addImage(std::move(image))) && socialTW->launch();
    if (!done) platform::logWarn("share: the share sheet failed; nothing was shared");
  } catch (const std::exception& e) {
    platform::logWarn("share: the share sheet failed: ", e.what());
  }
}

void GameScene::_test_btn() {
  setBackdrop(siro_haikei->currentFrame() % Limits::maxShiroRank + 1);
}

void GameScene::setBackdrop(int look) {
  unwireBackdrop();
  siro_haikei->gotoAndStop(look);
  placeIconAd(false);
  wireBackdrop();
}

void GameScene::_kyoka_pop_ok() {
  main.sound().clickSound.play();
  StagePlacement::park(*kyokaOKPop);
}

// ---- one-off popups ----------------------------------------------------------

void GameScene::showFirstPop() {
  StagePlacement::showAtCentre(*first_pop);
  main.setMainSound(5);
  wire(*needIn(*first_pop, "ok_btn"), &GameScene::_first_pop_ok);
}

void GameScene::_first_pop_ok() {
  main.sound().clickSound.play();
  main.so->set(SaveKeys::firstFlg, 1);
  StagePlacement::park(*first_pop);
  controls_.remove(*needIn(*first_pop, "ok_btn"));
  playBanner();
}

void GameScene::showReviewPop() {
  StagePlacement::showAtCentre(*review_pop);
  main.setMainSound(5);
  wire(*needIn(*review_pop, "ok_btn"), &GameScene::_review_pop_ok);
  wire(*needIn(*review_pop, "ng_btn"), &GameScene::_review_pop_ng);
}

void GameScene::_review_pop_ok() {
  main.sound().clickSound.play();
  // Written at once: the browser that opens next may be the last the game sees.
  main.so->set(SaveKeys::review, 1);
  main.flushStores();
  StagePlacement::park(*review_pop);
  playBanner();
  main._review();
}

void GameScene::_review_pop_ng() {
  main.sound().clickSound.play();
  main.so->set(SaveKeys::review, 9);
  StagePlacement::park(*review_pop);
  playBanner();
}

void GameScene::showClearPop(int look) {
  auto& so = *main.so;
  const int stage = so.getInt(SaveKeys::now_stage);
  clearPop->gotoAndStop(look);
  if (look == 1) {
    so.set(SaveKeys::clearPopDisp, 0);
    const std::string picName = "S" + std::to_string(stage) + "-1";
    if (main.library().hasImage(picName)) {
      needIn<PicHolder>(*clearPop, "pic")->bitmap->setImage(main.library().image(picName));
    }
    needIn<platform::Clip>(*clearPop, "stage_mark")->gotoAndStop(std::clamp(stage, 1, 10));
    for (int i = 1; i <= 3; ++i) {
      const int no = main.pro().getResipi(stage) - 3 + i;
      auto& box = *needIn<platform::Container>(*clearPop, "box" + std::to_string(i));
      setText(box, "rank_txt", "0");
      setText(box, "hp_txt", std::to_string(main.tables().soubiHP(no, 0)));
      if (no >= 1 && no <= Limits::soubiMax) {
        needIn<PicHolder>(box, "icon")
            ->bitmap->setImage(main.pictures().getSoubiBitMapDataIcon(no));
      }
    }
  }
  setText(*clearPop, "stage_txt1", "LV" + std::to_string(stage) + ".");
  setText(*clearPop, "stage_txt2", main.tables().stageName(stage));
  StagePlacement::showAtCentre(*clearPop);
  main.setMainSound(5);
}

void GameScene::_clear_pop_ok() {
  main.sound().clickSound.play();
  StagePlacement::park(*clearPop);
  playBanner();
  if (main.so->getInt(SaveKeys::clearPopDisp) == 2) {
    ed = addChild(std::make_unique<ED>(main));
    ed->onEnd = [this] { ed_remove(); };
    ed->name = "ed";
    ed->_start();
  }
}

void GameScene::ed_remove() {
  if (!ed) return;
  ED* gone = ed;
  ed = nullptr;
  gone->_remove();
  edDone_ = removeChild(gone);
}

void GameScene::kyoka_op_pop_set() {
  const int rank =
      std::clamp<std::int64_t>(main.so->getInt(SaveKeys::shiroRank), 1, Limits::maxShiroRank);
  const LvRange lv = getMurabitoLvFT(rank);
  auto hpOf = [this](int level) { return std::to_string(main.tables().murabitoHP(level)); };
  setText(*kyokaOKPop, "rank_txt", std::to_string(rank));
  needIn<platform::Clip>(*kyokaOKPop, "shiro_name")->gotoAndStop(rank);
  setText(*kyokaOKPop, "murabito_lv_f", "LV" + std::to_string(lv.from));
  setText(*kyokaOKPop, "murabito_lv_t", "LV" + std::to_string(lv.to));
  setText(*kyokaOKPop, "hp_name_f", hpOf(lv.from));
  setText(*kyokaOKPop, "hp_name_t", hpOf(lv.to));
  needIn<platform::Clip>(*kyokaOKPop, "siro_mae")->gotoAndStop(std::max(rank - 1, 1));
  needIn<platform::Clip>(*kyokaOKPop, "siro_ima")->gotoAndStop(rank);
}

// ---- the tick ------------------------------------------------------------------

bool GameScene::popupOpen() const {
  if (kyokaOKPop->visible) return true;
  for (ModalPopup* p : popups()) {
    if (p && p->isOpen()) return true;
  }
  return false;
}

void GameScene::play_loop() {
  edDone_.reset();
  if (ed) return;
  if (clearPop->visible || first_pop->visible || review_pop->visible) return;
  const bool popFlg = popupOpen();
  tw_btn->visible = msg_mc->visible;
  kyokaPop->kyokaStep();
  if (startFlg == 0) {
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
  if (popFlg) return;
  ++statCnt;
  conversation();
}

void GameScene::talk() {
  main.sound().hanasuSound.play();
}

std::string GameScene::villagerName(const char* prefix) const {
  return prefix + main.tables().murabitoLetter2(murabito->murabitoNo);
}

void GameScene::showTemplate(int look, const std::string& a, const std::string& b) {
  const auto* tpl = msg_masta->childAs<platform::TextField>("txt" + std::to_string(look));
  std::string html = tpl ? tpl->htmlText() : std::string();
  replaceFirst(html, "AAAAAA", a);
  replaceFirst(html, "BBBBBB", b);
  needIn<platform::TextField>(*msg_mc, "msg_txt")->setHtmlText(html);
  msg_mc->visible = true;
}

void GameScene::conversation() {
  switch (stat) {
    case 0:
      if (statCnt == kPartyFullDelay && main.so->getInt(SaveKeys::yushaNum) >= Limits::yushaMax) {
        talk();
        showTemplate(6);
        daijin->gotoAndPlay(1);
        stat = 6;
      }
      murabito->play_loop();
      break;
    case 1:
      if (statCnt == kMsgDelay) {
        talk();
        showTemplate(1, villagerName("村人"));
        osama->gotoAndPlay(1);
      }
      break;
    case 2:
      if (statCnt == kMsgDelay) {
        talk();
        showTemplate(2, main.tables().soubiName(murabito->soubiNo), villagerName("村人"));
        soubi_mc->visible = true;
      }
      break;
    case 3:
      if (statCnt == kMsgDelay) {
        talk();
        needIn<platform::TextField>(*msg_mc, "msg_txt")
            ->setHtmlText(main.tables().soubiMsg(murabito->soubiNo));
        msg_mc->visible = true;
        osama->gotoAndPlay(1);
      }
      break;
    case 5:
      if (murabito->stat == 3) {
        murabito->play_loop();
      } else if (murabito->stat == 4 && statCnt == kMsgDelay) {
        talk();
        showTemplate(5, villagerName("村人"), villagerName("勇者"));
        daijin->gotoAndPlay(1);
      }
      break;
    case 6:
      murabito->play_loop();
      break;
    default:
      break;
  }
}

void GameScene::_msg_mc() {
  main.sound().clickSound.play();
  switch (stat) {
    case 1:
      soubiPop->_open(1);
      break;
    case 2:
      stat = 3;
      statCnt = 0;
      msg_mc->visible = false;
      break;
    case 3:
      stat = 5;
      statCnt = 0;
      msg_mc->visible = false;
      murabito->stat = 3;
      murabito->statCnt = 0;
      soubi_mc->visible = false;
      osama->gotoAndStop(1);
      break;
    case 5:
      stat = 0;
      statCnt = 0;
      msg_mc->visible = false;
      murabito->stat = 5;
      murabito->statCnt = 0;
      soubi_mc->visible = false;
      daijin->gotoAndStop(1);
      break;
    case 6:
      if (bokenPop) bokenPop->_open();
      break;
    default:
      break;
  }
  // A popup opened from the message box takes the icon away at once.
  if (popupOpen()) followPopupsWithIcon(true);
}

// ---- villagers and the owned list ---------------------------------------------

int GameScene::getMurabitoNo() const {
  const int heroes =
      std::clamp<std::int64_t>(main.so->getInt(SaveKeys::yushaNum), 0, Limits::yushaMax);
  for (;;) {
    const int n = MyUtil::xGetRandom(main.random(), 1, Limits::murabitoMax);
    bool inParty = false;
    for (int i = 1; i <= heroes; ++i) {
      if (main.yushaSoArr[i]->getInt(HeroKeys::murabitoNo) == n) inParty = true;
    }
    if (!inParty) return n;
  }
}

GameScene::LvRange GameScene::getMurabitoLvFT(int shiroRank) {
  static constexpr LvRange table[] = {{1, 1},   {1, 5},   {4, 10},  {8, 16},  {13, 23}, {20, 32},
                                      {29, 43}, {40, 56}, {53, 71}, {68, 88}, {85, 99}};
  return shiroRank >= 1 && shiroRank <= 10 ? table[shiroRank] : table[0];
}

int GameScene::getSoubiShojiNum() const {
  return SaveData::shojiSoubiCount(*main.so);
}

void GameScene::soubiOK(int listNo) {
  auto& so = *main.so;
  const auto piece = SaveData::shojiSoubiAt(so, listNo);
  // Only a filled entry can be handed over, and never to a fifth hero.
  if (piece.soubiNo == 0 || so.getInt(SaveKeys::yushaNum) >= Limits::yushaMax) return;
  stat = 2;
  statCnt = 0;
  msg_mc->visible = false;
  osama->gotoAndStop(1);
  murabito->soubiNo = piece.soubiNo;
  murabito->soubiRank = piece.soubiRank;
  const int yushaNum = so.getInt(SaveKeys::yushaNum) + 1;
  so.set(SaveKeys::yushaNum, yushaNum);
  auto& hero = *main.yushaSoArr[yushaNum];
  hero.set(HeroKeys::murabitoNo, murabito->murabitoNo);
  hero.set(HeroKeys::soubiNo, piece.soubiNo);
  hero.set(HeroKeys::soubiRank, piece.soubiRank);
  hero.set(HeroKeys::murabitoLv, murabito->murabitoLv);
  // Flushed at the end of the tick, the hero store before the save store.
  SaveData::shojiSoubiRemove(so, listNo);
  needIn<PicHolder>(*soubi_mc, "holder")
      ->bitmap->setImage(main.pictures().getSoubiBitMapDataIcon(piece.soubiNo));
}
