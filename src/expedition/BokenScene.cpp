/*
 * Plays an expedition on screen by ticking the Expedition model and turning the events it returns
 * into pop-ups, sounds, banners and figures. Button presses go to the model too, and their events
 * take the same path through show(), which stores the model's writes before anything is displayed.
 * sync() then brings the lists, hero figures and treasure chest in line with the model's state.
 * The constructor builds or resumes the run, _start() attaches the tick and the controls, and
 * _remove() detaches them.
 */
#include "expedition/BokenScene.h"

#include <algorithm>
#include <cmath>

#include "app/Main.h"
#include "data/Limits.h"
#include "expedition/DispYusha.h"
#include "expedition/KekkaPop.h"
#include "expedition/ListAllD.h"
#include "expedition/ListAllY.h"
#include "expedition/model/ExpeditionLog.h"
#include "platform/display/TextField.h"
#include "platform/library/RequiredChild.h"
#include "ui/Binding.h"
#include "ui/BorderText.h"
#include "ui/DHidari.h"
#include "ui/DMigi.h"
#include "ui/Gani.h"
#include "ui/Ishiani.h"
#include "ui/ItemAni.h"
#include "ui/PicHolder.h"
#include "ui/StagePlacement.h"

namespace {

using E = ExpeditionEvent;

// The call operators of several lambdas as one overload set, to visit an
// event with one lambda per kind it shows and a generic one for the rest.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
using bind::need;

}  // namespace

// The line carries the model's tick count, so model_ must exist before the first call. It is kept
// in log_ as well as passed on, for a sink that is attached later.
void BokenScene::logEvent(const E& e) {
  log_.push_back(ExpeditionLog::line(model_->ticks(), e));
  if (sink_) sink_(log_.back());
}

// A new sink first receives the lines logged so far, in order, including those from the
// constructor. An empty function detaches the sink while logging goes on.
void BokenScene::setEventSink(std::function<void(const std::string&)> sink) {
  sink_ = std::move(sink);
  if (sink_) {
    for (const std::string& line : log_) sink_(line);
  }
}

BokenScene::BokenScene(const SceneArgs& args, Main& m) : Scene(args.sceneNo, m) {
  name = "bokenScene";
  layout = static_cast<platform::Clip*>(addChild(main.library().create("BokenScene")));
  layout->name = "layout";
  header = need<platform::Clip>(*layout, "header");
  speed_btn = need<platform::Clip>(*layout, "speed_btn");
  fotter = need<platform::Clip>(*layout, "fotter");
  start_mc = need<platform::Clip>(*layout, "start_mc");
  clear_mc = need<platform::Clip>(*layout, "clear_mc");
  gameover_mc = need<platform::Clip>(*layout, "gameover_mc");
  stop_pop = need<platform::Clip>(*layout, "stop_pop");
  saikai_pop = need<platform::Clip>(*layout, "saikai_pop");
  takara_pop = need<platform::Clip>(*layout, "takara_pop");
  takara_ani = need<platform::Clip>(*layout, "takara_ani");
  takara_pop2 = need<platform::Clip>(*layout, "takara_pop2");
  kaifuku_ani = need<platform::Clip>(*layout, "kaifuku_ani");
  koUpAni = need<platform::Clip>(*layout, "koUpAni");
  list_all_d = need<ListAllD>(*layout, "list_all_d");
  list_all_y = need<ListAllY>(*layout, "list_all_y");
  kekkaPop = need<KekkaPop>(*layout, "kekkaPop");
  kekkaPop->_ini(main, *this);

  fitToDisplay();
  for (auto* p : {stop_pop, saikai_pop, takara_pop2}) StagePlacement::park(*p);
  takara_pop->visible = false;
  takara_ani->visible = false;
  takara_ani->gotoAndStop(1);
  kaifuku_ani->visible = false;
  kaifuku_ani->gotoAndStop(1);
  koUpAni->visible = false;
  koUpAni->gotoAndStop(1);
  start_mc->visible = false;
  start_mc->gotoAndStop(1);
  clear_mc->visible = false;
  gameover_mc->visible = false;

  save_ = std::make_unique<ExpeditionSave>(main.state());
  model_ =
      std::make_unique<Expedition>(main.tables(), main.expeditionRandom(), Expedition::withStores);
  const auto& built = model_->build(save_->read(), args.level);
  // The writes are stored before the events are handled, the same order show() keeps.
  save_->write(model_->writes());
  // Logged now but shown further down, because the rows, figures and pools that showEvent() uses
  // don't exist yet.
  for (const E& e : built) logEvent(e);
  // The run can be over as soon as it is built. The column, figures and pools are then left
  // unbuilt, and _start() tests the same phase before it wires anything.
  if (model_->phase() == Expedition::toCastle) {
    main.toGame();
    return;
  }
  for (int n = 1; n <= 2; ++n) {
    need<platform::Clip>(*fotter, "item_btn" + std::to_string(n))->gotoAndStop(n);
  }
  const std::string l = std::to_string(model_->level());
  need<platform::TextField>(*header, "stage_name1")->setText("LV" + l + ".");
  need<platform::TextField>(*header, "stage_name2")
      ->setText(main.tables().stageName(model_->level()));
  buildColumn();
  // The order matters: figures take their pictures from the rows of list_all_y and are placed in a
  // section of list_all_d, so both lists come first.
  list_all_y->_ini(main);
  buildFigures();
  // Gold, stone and item events can take two clips, one on the floor and one on the party row, so
  // these pools hold four. A damage number takes one, and its pools hold two.
  makePool(g_aniArr, "Gani", 4);
  makePool(ishi_aniArr, "Ishiani", 4);
  makePool(item_aniArr, "ItemAni", 4);
  makePool(d_hidariArr, "DHidari", 2);
  makePool(d_migiArr, "DMigi", 2);
  showItemCounts();
  // Frames count from 1 and the speed flag from 0, so flag 0 shows frame 1.
  speed_btn->gotoAndStop(model_->speedFlg() + 1);
  for (const E& e : built) showEvent(e);
  // Places the figures on their floors, which the camera needs to find the lead hero below.
  sync();
  // The setting is a refusal: its value 0 means that the camera follows.
  camera_ = FloorCamera(main.state().setting(GameState::Setting::kNoFollow) == 0);
  // A resumed expedition opens on its party.
  if (auto at = camera_.place(cameraView())) list_all_d->scrollTo(*at);
}

BokenScene::~BokenScene() = default;

namespace {
// How far the chest's picture reaches above its origin (the contents at their
// highest) and below it.
constexpr int kChestAbove = 110;
constexpr int kChestBelow = 40;
}  // namespace

void BokenScene::fitToDisplay() {
  // The extra height is split above and below. With 101 extra, the header goes up 51 and the
  // footer down 50, which together use all of it.
  const int extra = main.displaynHeight() - main.stageHeight;
  shift_ = static_cast<int>(std::ceil(extra / 2.0));
  header->y -= shift_;
  speed_btn->y -= shift_;
  // Down by half rounded down: the footer ends where the footer advert's band
  // begins, also when the extra height is odd.
  fotter->y += extra / 2;
  list_all_y->y += extra / 2;
}

void BokenScene::buildColumn() {
  // The window grows with the screen; the mask and the scroll bounds follow.
  auto* haikei = need(*list_all_d, "haikei");
  const double base = haikei->localBounds().height;
  const double extra = main.displaynHeight() - main.stageHeight;
  // Stretches the background by the extra height: a base of 600 with 100 extra gives a scale of
  // 700 / 600. The guard avoids dividing by zero for an empty background.
  if (base > 0) haikei->scaleY = (base + extra) / base;
  auto* maskShape = need(*layout, "list_all_d_mask");
  // The layout's mask shape is hidden because the rectangle set below does the clipping.
  maskShape->visible = false;
  list_all_d->_scr_ini();
  const double h = list_all_d->myHeight;
  // The window is centred on the list's origin: a height of 700 reaches from -350 to 350. myHeight
  // is read after _scr_ini(), which runs on the stretched background.
  list_all_d->mask = platform::Rect{-320, -h / 2, 640, h};
  list_all_d->_ini(main, model_->level());
  list_all_d->scr_loop();
}

void BokenScene::buildFigures() {
  for (int n = 1; n <= Limits::yushaMax; ++n) {
    const auto& y = model_->yusha(n);
    // A slot with stat 9 gets no figure, which is why users of the figures test for null.
    if (y.stat == 9) continue;
    auto fig = main.library().createAs<DispYusha>("DispYusha");
    const auto* row = list_all_y->listMenuArray[n];
    fig->_ini(row->retMurabito, row->retSoubi, main.tables().murabitoLetter(y.murabitoNo),
              y.murabitoLv);
    fig->name = "yusha" + std::to_string(n);
    fig->visible = false;
    // The raw pointer is stored before ownership moves to the section. Section 0 is a first home;
    // sync() moves the figure to its hero's floor and makes it visible.
    dispYusha_[n] = fig.get();
    list_all_d->section(0)->addChild(std::move(fig));
  }
}

void BokenScene::_start() {
  // The constructor may already have asked for the castle, in which case there is nothing to run.
  if (model_->phase() == Expedition::toCastle) return;
  started_ = true;
  // The music number follows the level: level 3 plays number 13.
  main.setMainSound(10 + model_->level());
  loop_.onTick(main.stage(), [this] { play_loop(); });
  controls_.onRelease(*speed_btn, [this] { _speed_btn(); });
  controls_.onRelease(*need(*fotter, "stop_btn"), [this] { _stop_btn(); });
  controls_.onRelease(*need(*stop_pop, "ok_btn"), [this] { _stop_ok(); });
  controls_.onRelease(*need(*stop_pop, "ng_btn"), [this] { _stop_ng(); });
  controls_.onRelease(*need(*saikai_pop, "ok_btn"), [this] { _saikai_ok(); });
  controls_.onRelease(*need(*saikai_pop, "ng_btn"), [this] { _saikai_ng(); });
  controls_.onRelease(*need(*takara_pop2, "ok_btn"), [this] { _takara_ok(); });
  for (int n = 1; n <= 2; ++n) {
    auto* b = need<platform::Clip>(*fotter, "item_btn" + std::to_string(n));
    b->mouseChildren = false;
    // n is captured by value, so each button uses its own item.
    controls_.onRelease(*b, [this, n] { _item_btn(n); });
  }
  clear_mc->visible = false;
  gameover_mc->visible = false;
  if (Ad* ad = main.ads().ad_fotter()) ad->_start();
}

void BokenScene::_remove() {
  if (Ad* ad = main.ads().ad_fotter()) ad->_stop();
  // The tick and the controls go first, so no callback can reach the pointers that are dropped
  // below.
  loop_.clear();
  controls_.clear();
  if (kekkaPop) kekkaPop->_remove();
  // The pools hold plain pointers to clips that belong to the display tree, so emptying them
  // forgets the clips without deleting them.
  for (PopPool* p : {&g_aniArr, &ishi_aniArr, &item_aniArr, &d_hidariArr, &d_migiArr}) *p = {};
  dispYusha_.fill(nullptr);
  if (list_all_d) list_all_d->_remove();
}

void BokenScene::_deactivate() {
  if (list_all_d) list_all_d->_deactivate();
}

// One pass per tick: the player's scrolling, the model's step, the figures, then the camera, which
// thus sees the lead hero's new position. While the result popup is visible it receives the ticks
// instead, and the model stands still.
void BokenScene::play_loop() {
  if (kekkaPop->visible) {
    kekkaPop->play_loop();
    return;
  }
  const int phase = model_->phase();
  if (phase == Expedition::ended || phase == Expedition::toCastle) return;
  // Decided once before the model's step, so scrolling and following agree within a pass even if
  // that step opens a prompt.
  const bool scrolls = !model_->resumePromptShown() && !model_->stopPromptShown();
  if (scrolls) list_all_d->scr_loop();
  show(model_->tick());
  sync();
  if (scrolls) followLead();
}

// Gives null when there is no lead figure, or it is hidden or not attached, since it then has no
// place on screen to follow.
const platform::DisplayObject* BokenScene::leadFigure() const {
  const DispYusha* fig = figure(FloorCamera::lead(*model_));
  if (!fig || !fig->visible || fig->parent() == nullptr) return nullptr;
  // The hero's body, without the name tag and the effects drawn over it.
  return fig->child("_in");
}

FloorCamera::View BokenScene::cameraView() const {
  FloorCamera::View v;
  const ListAllD& list = *list_all_d;
  // Before the scrolling container exists the offset counts as 0.
  v.offset = list.objContainer ? list.objContainer->y : 0;
  v.minY = list.MIN_Y;
  v.maxY = list.MAX_Y;
  v.half = list.myHeight / 2.0;
  v.dragging = list.mouseDownFlg == scroll2::kDragging;
  // Without a lead figure, top and bottom keep the defaults of View.
  if (const platform::DisplayObject* fig = leadFigure()) {
    const auto [top, bottom] = list.span(*fig);
    v.top = top;
    v.bottom = bottom;
  }
  return v;
}

void BokenScene::followLead() {
  // A tap on the label turns following back on before the camera's step, so it takes effect in the
  // same tick. The step may return no position, and the list then stays where it is.
  if (list_all_d->takeLabelTap()) camera_.follow();
  if (auto at = camera_.tick(cameraView())) list_all_d->scrollTo(*at);
}

// What the rules asked to be written reaches the stores first, before
// anything shown can act on them.
void BokenScene::show(const std::vector<E>& events) {
  save_->write(model_->writes());
  for (const E& e : events) {
    logEvent(e);
    showEvent(e);
  }
}

void BokenScene::showEvent(const E& e) {
  e.visit(Overloaded{
      [this](const E::BannerShown& b) { showBanner(b.banner, b.shown); },
      [this](const E::Sound& s) { playSound(s.sound); },
      [this](const E::Music& m) { main.setMainSound(m.music); },
      [this](const E::Speed& s) { speed_btn->gotoAndStop(s.speed + 1); },
      [this](const E::HeroStrike& h) {
        // Floor and monster numbers are clamped to the existing rows and places, so an event with
        // floor 0 would appear on row 1 instead of reading past the list.
        auto* row = list_all_d->listMenuArray[std::clamp(h.floor, 1, 10)];
        const auto* mons = row->monsMC[std::clamp(h.mons, 1, 3)];
        // The number on the monster: right-hand on an even floor, left-hand on an odd one.
        platform::Clip* pop = h.floor % 2 == 0 ? static_cast<platform::Clip*>(get_d_migi(h.damage))
                                               : get_d_hidari(h.damage);
        popUp(*pop, *row, mons->x, mons->y - 20);
      },
      [this](const E::Beaten& b) {
        auto* row = list_all_d->listMenuArray[std::clamp(b.floor, 1, 10)];
        const auto* mons = row->monsMC[std::clamp(b.mons, 1, 3)];
        // The gold over the monster, and again on the winner's party row.
        popUp(*get_g_ani(b.point), *row, mons->x, mons->y - 30);
        const auto [rowX, rowY] = rowSpot(b.slot);
        // A second clip is taken because one clip can have just one parent at a time.
        popUp(*get_g_ani(b.point), *list_all_y->listMenuArray[std::clamp(b.slot, 1, 4)], rowX,
              rowY);
      },
      [this](const E::MonsStrike& m) {
        // The number is attached to the figure's parent, so the figure's x and y apply unchanged.
        // A hero without a placed figure gets no number.
        if (auto* fig = figure(m.slot); fig && fig->parent()) {
          // The number on the hero: left-hand on an even floor, right-hand on an odd one.
          platform::Clip* pop = m.floor % 2 == 0
                                    ? static_cast<platform::Clip*>(get_d_hidari(m.damage))
                                    : get_d_migi(m.damage);
          popUp(*pop, *fig->parent(), fig->x, fig->y - 20);
        }
      },
      [this](const E::Pickup& p) { showPickup(p.slot, p.kind); },
      [this](const E::Heal& h) { showItemUse(h.slot, 1, kaifuku_ani); },
      [this](const E::Strengthen& s) { showItemUse(s.slot, 2, koUpAni); },
      [this](const E::Ended&) { kekkaPop->_open(model_->result()); },
      [this](const E::ToCastle&) { main.toGame(); },
      [](const auto&) {},
  });
}

// The item's animation on the hero's party row and figure, and its effect
// over the figure.
void BokenScene::showItemUse(int slot, int item, platform::Clip* effect) {
  list_all_y->listMenuArray[std::clamp(slot, 1, 4)]->itemAni(item);
  if (auto* fig = figure(slot)) {
    fig->itemAni(item);
    // There is one clip per effect, shared by the heroes: adding it here takes it from its
    // previous parent. Its position is relative to the figure, hence 0, 0.
    fig->addChild(effect);
    effect->x = 0;
    effect->y = 0;
    effect->scaleX = 1;
    effect->visible = true;
    effect->gotoAndPlay(1);
  }
  showItemCounts();
}

std::pair<double, double> BokenScene::rowSpot(int slot) const {
  return list_all_y->listMenuArray[std::clamp(slot, 1, 4)]->popSpot();
}

void BokenScene::showPickup(int slot, int kind) {
  // Kinds 1 and 2 are items and 3 to 11 are stones, which stoneOf() splits into an amount and a
  // stone. Other values show nothing.
  if (kind < 1 || kind > 11) return;
  // One pop-up where the hero stands on its floor, one on its party row under
  // the state clip: an item shows itself on both, stones their count.
  auto* row = list_all_y->listMenuArray[std::clamp(slot, 1, 4)];
  const auto [rowX, rowY] = rowSpot(slot);
  auto* fig = figure(slot);
  // Null when the hero has no placed figure; the pop-up on the party row appears all the same.
  platform::Container* floor = fig ? fig->parent() : nullptr;
  if (kind <= 2) {
    if (floor) popUp(*get_item_ani(kind), *floor, fig->x, fig->y - 30);
    popUp(*get_item_ani(kind), *row, rowX, rowY);
    return;
  }
  const auto win = Expedition::stoneOf(kind);
  if (floor) popUp(*get_ishi_ani(win.amount, win.stone), *floor, fig->x, fig->y - 30);
  popUp(*get_ishi_ani(win.amount, win.stone), *row, rowX, rowY);
}

// Some banners react to one direction only. The clear and game-over banners ignore being hidden,
// and the heal effect ignores being shown, since showItemUse() starts it.
void BokenScene::showBanner(int banner, bool shown) {
  switch (banner) {
    case E::startBanner:
      start_mc->visible = shown;
      if (shown) start_mc->gotoAndPlay(1);
      break;
    case E::clearBanner:
      if (shown) {
        StagePlacement::showAtCentre(*clear_mc);
        need<platform::Clip>(*clear_mc, "_in")->gotoAndPlay(1);
        // The result popup's advert loads ahead, out of sight.
        if (main.ads().sinsaCheck() && main.ads().ad_600_500()) main.ads().ad_600_500()->_reload();
      }
      break;
    case E::gameOverBanner:
      if (shown) {
        list_all_y->gameOverMC->visible = true;
        StagePlacement::showAtCentre(*gameover_mc);
        need<platform::Clip>(*gameover_mc, "_in")->gotoAndPlay(1);
        if (Ad* ad = main.ads().ad_600_500()) ad->_reload();
      }
      break;
    case E::stopPrompt:
      if (shown) {
        StagePlacement::showAtCentre(*stop_pop);
      } else {
        StagePlacement::park(*stop_pop);
      }
      break;
    case E::resumePrompt:
      if (shown) {
        StagePlacement::showAtCentre(*saikai_pop);
      } else {
        StagePlacement::park(*saikai_pop);
      }
      break;
    case E::treasurePopup:
      if (shown) {
        fillTreasure();
        StagePlacement::showAtCentre(*takara_pop2);
      } else {
        // Closing the treasure popup also removes the pause and the chest that led up to it.
        StagePlacement::park(*takara_pop2);
        takara_pop->visible = false;
        takara_ani->visible = false;
      }
      break;
    case E::treasureChest:
      takara_ani->visible = shown;
      // The chest appears stopped at frame 1; treasureChestOpen later plays it from there.
      if (shown) takara_ani->gotoAndStop(1);
      break;
    case E::treasureChestOpen:
      if (shown) takara_ani->gotoAndPlay(1);
      break;
    case E::healEffect:
      if (!shown) kaifuku_ani->visible = false;
      break;
    default:
      break;
  }
}

void BokenScene::playSound(int s) {
  auto& snd = main.sound();
  // The sound number is the index into this table, so its order must match the numbers the model
  // sends: 1 plays ngSound. A number outside 0 to 9 is silent.
  const MainSound::Effect* effects[] = {
      &snd.clickSound, &snd.ngSound,     &snd.kougekiSound, &snd.dameSound,    &snd.gekihaSound,
      &snd.delSound,   &snd.iemGetSound, &snd.ishiGetSound, &snd.kaihukuSound, &snd.ekisuSound};
  if (s >= 0 && s < static_cast<int>(std::size(effects))) effects[s]->play();
}

void BokenScene::sync() {
  list_all_d->play_loop(*model_);
  list_all_y->play_loop(*model_);
  for (int n = 1; n <= Limits::yushaMax; ++n) {
    DispYusha* fig = dispYusha_[n];
    if (!fig) continue;
    const auto& y = model_->yusha(n);
    // Heroes in states other than 1 and 2 have no place on a floor, so their figure is hidden and
    // stays under its last parent.
    if (y.stat != 1 && y.stat != 2) {
      fig->visible = false;
      continue;
    }
    platform::Container* at = list_all_d->section(y.zemoNo);
    // The figure changes parent only when its hero changes floor, so it isn't added again on each
    // tick.
    if (at && fig->parent() != at) at->addChild(fig);
    fig->visible = true;
    fig->sync(y);
  }
  // The treasure sequence: the pause over the screen, then the chest rising.
  const int ts = model_->clearFlg() == 1 ? model_->takaraStat() : 0;
  // Unless the level is cleared, ts is 0 and the pause is taken away.
  const bool shade = ts == 1 || ts == 2 || ts == 3;
  // The animation starts just on the change from hidden to visible; without this test it would
  // restart at each tick.
  if (shade && !takara_pop->visible) {
    takara_pop->visible = true;
    takara_pop->gotoAndPlay(1);
  } else if (!shade) {
    takara_pop->visible = false;
  }
  if (takara_ani->visible) {
    // The model's chest position counts as an offset from its start: 12 less than chestStartY
    // draws the chest 12 higher than its base.
    takara_ani->y = chestBaseY() + (model_->chestY() - Expedition::chestStartY);
  }
}

// Finds the stage height at which the chest rests: the bottom floor if that is visible, otherwise
// the nearest height that keeps the chest in the window.
double BokenScene::chestBaseY() const {
  const auto* bottomFloor = list_all_d->listMenuArray[10];
  const double floorY = bottomFloor->localToStage({0, 0}).y;
  if (!list_all_d->mask) return floorY;
  const double top = list_all_d->localToStage({0, list_all_d->mask->y}).y;
  // Above the pause's words, which stand in the window's lower half.
  const double words = need(*takara_pop, "t")->localToStage({0, 0}).y;
  // The lower limit is the window's edge or the pause's words, whichever is higher up, less the
  // part of the chest below its origin.
  const double bottom = std::min(top + list_all_d->mask->height, words) - kChestBelow;
  // The whole rise, and the contents shown above the open chest, in the window.
  const int rise = Expedition::chestRise * (Expedition::chestOpenCnt - 1);
  // With top at 100, a rise of 60 and bottom at 460, the range is 270 to 460: a floor at 700 gives
  // 460, one at 200 gives 270. The max keeps the upper limit from falling below the lower one in a
  // small window, which std::clamp requires.
  return std::clamp(floorY, top + rise + kChestAbove, std::max(bottom, top + rise + kChestAbove));
}

void BokenScene::showItemCounts() {
  for (int n = 1; n <= 2; ++n) {
    // Shows what the model reports as usable, so it has to be called again after an item is used.
    need<platform::TextField>(*fotter, "item_btn" + std::to_string(n) + ".item_num")
        ->setText(std::to_string(model_->usable(n)));
  }
}

void BokenScene::fillTreasure() {
  const int level = model_->level();
  need<PicHolder>(*takara_pop2, "takara")
      ->bitmap->setImage(main.library().image("Takara" + std::to_string(level)));
  // The last level's treasure comes without money.
  const bool paid = level < 10;
  need(*takara_pop2, "money_label")->visible = paid;
  auto* money = need<platform::TextField>(*takara_pop2, "point_name");
  money->visible = paid;
  money->setText(std::to_string(model_->treasureMoney()) + "G");
  const auto kinds = model_->treasureKinds();
  // The first kind decides the message: above 0 the equipment message shows, otherwise msg_last.
  need(*takara_pop2, "msg")->visible = kinds[0] > 0;
  need(*takara_pop2, "msg_last")->visible = kinds[0] <= 0;
  for (int i = 0; i < 3; ++i) {
    auto* box = need<platform::Clip>(*takara_pop2, "soubi" + std::to_string(i + 1));
    // A kind of 0 or less leaves its box hidden, and the icon and HP lookups are skipped for it.
    box->visible = kinds[i] > 0;
    if (kinds[i] <= 0) continue;
    need<PicHolder>(*box, "icon")
        ->bitmap->setImage(main.pictures().getSoubiBitMapDataIcon(kinds[i]));
    // HP is looked up at rank 0.
    need<platform::TextField>(*box, "hp_txt")
        ->setText(std::to_string(main.tables().soubiHP(kinds[i], 0)));
  }
}

// Clips start hidden at frame 1 under the scene itself; popUp() moves each to where it is needed.
void BokenScene::makePool(PopPool& pool, const std::string& symbol, int size) {
  pool = {};
  for (int i = 0; i < size; ++i) {
    auto* clip = static_cast<platform::Clip*>(addChild(main.library().create(symbol)));
    clip->visible = false;
    clip->gotoAndStop(1);
    pool.clips.push_back(clip);
  }
}

platform::Clip& BokenScene::take(PopPool& pool) {
  // Clips are used in rotation, the counter moving first: from 0, a pool of four gives 1, 2, 3,
  // then 0. A clip that is still playing is taken over when its turn comes. The pool must not be
  // empty, as its size is the divisor.
  pool.cnt = (pool.cnt + 1) % pool.clips.size();
  return *pool.clips[pool.cnt];
}

Gani* BokenScene::get_g_ani(int value) {
  // The cast relies on makePool() having filled this pool from the symbol "Gani"; the getters
  // below depend on their own symbols in the same way.
  auto& clip = static_cast<Gani&>(take(g_aniArr));
  clip._in->setText(value);
  return &clip;
}
Ishiani* BokenScene::get_ishi_ani(int value, int kind) {
  auto& clip = static_cast<Ishiani&>(take(ishi_aniArr));
  clip._in->setText(value, kind);
  return &clip;
}
ItemAni* BokenScene::get_item_ani(int kind) {
  auto& clip = static_cast<ItemAni&>(take(item_aniArr));
  // The kind doubles as the frame number.
  clip._in->gotoAndStop(kind);
  return &clip;
}
DHidari* BokenScene::get_d_hidari(int value) {
  auto& clip = static_cast<DHidari&>(take(d_hidariArr));
  clip._in->setText(value);
  return &clip;
}
DMigi* BokenScene::get_d_migi(int value) {
  auto& clip = static_cast<DMigi&>(take(d_migiArr));
  clip._in->setText(value);
  return &clip;
}

void BokenScene::popUp(platform::Clip& clip, platform::Container& parent, double x, double y) {
  // Adding the clip takes it from its last parent, so x and y are in the new parent's coordinates.
  parent.addChild(&clip);
  clip.x = x;
  clip.y = y;
  clip.visible = true;
  // Frame 1 is the resting frame set by makePool(), so playing starts at 2, also for a clip that
  // is reused midway.
  clip.gotoAndPlay(2);
}

void BokenScene::_speed_btn() {
  show(model_->speed());
}
// The prompt isn't opened here: it appears when the model answers with a stopPrompt event, which
// showBanner() handles.
void BokenScene::_stop_btn() {
  show(model_->stop());
}
void BokenScene::_stop_ok() {
  show(model_->stopOk());
}
void BokenScene::_stop_ng() {
  show(model_->stopNg());
}
void BokenScene::_saikai_ok() {
  show(model_->resumeOk());
}
void BokenScene::_saikai_ng() {
  show(model_->resumeNg());
}
void BokenScene::_item_btn(int n) {
  show(model_->useItem(n));
  // The counts and figures are refreshed at once instead of at the next tick, whatever the model
  // answered.
  showItemCounts();
  sync();
}
void BokenScene::_takara_ok() {
  // takara_pop2 is put away by a treasurePopup event with shown false, not by the press itself.
  show(model_->treasureOk());
}
