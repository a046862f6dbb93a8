#include "castle/KyokaPop.h"

#include <algorithm>

#include "app/Main.h"
#include "castle/GameScene.h"
#include "castle/StoryPop.h"
#include "common/MyUtil.h"
#include "platform/display/TextField.h"
#include "state/SaveKeys.h"
#include "ui/StagePlacement.h"

namespace {

constexpr double kDimmed = -0.3;

std::string gold(const std::string& n) {
  return n + " G";
}

}  // namespace

std::vector<platform::RequiredChild> KyokaPop::requiredChildren() const {
  using platform::Clip;
  using platform::RequiredChild;
  using platform::TextField;
  return {RequiredChild::of<TextField>("rank_name"),
          RequiredChild::of<Clip>("shiro_name"),
          RequiredChild::of<Clip>("siro"),
          RequiredChild::of<TextField>("murabito_lv_f"),
          RequiredChild::of<TextField>("murabito_lv_t"),
          RequiredChild::of<TextField>("hp_name_f"),
          RequiredChild::of<TextField>("hp_name_t"),
          RequiredChild::of<TextField>("money"),
          RequiredChild::of("fusoku_mc"),
          RequiredChild::of("max_mc"),
          RequiredChild::of("ok_btn"),
          RequiredChild::of("close_btn")};
}

void KyokaPop::ready() {
  ok_btn_ = need("ok_btn");
  StagePlacement::park(*this);
}

void KyokaPop::_ini(Main& m, GameScene& scene) {
  CastlePop::_ini(m, scene);
  wire(*need("close_btn"), [this] {
    main->sound().clickSound.play();
    _close();
  });
  wire(*ok_btn_, [this] { _ok_btn(); });
  wire(*needIn(*gameScene->kyokaOKPop, "ok_btn"), [this] { gameScene->_kyoka_pop_ok(); });
}

int KyokaPop::shiroRank() const {
  return std::clamp(static_cast<int>(main->so->getInt(SaveKeys::shiroRank)), 1,
                    Limits::maxShiroRank);
}

int KyokaPop::price() const {
  const int next = shiroRank() + 1;
  return next <= Limits::maxShiroRank ? main->tables().shiroMoney(next) : 0;
}

void KyokaPop::_open() {
  MyUtil::meidoChange(*ok_btn_, 0);
  ok_btn_->visible = true;
  need("max_mc")->visible = false;
  const int rank = shiroRank();
  need<platform::TextField>("rank_name")->setText(std::to_string(rank));
  need<platform::Clip>("shiro_name")->gotoAndStop(rank);
  need<platform::Clip>("siro")->gotoAndStop(rank);
  const GameScene::LvRange lv = GameScene::getMurabitoLvFT(rank);
  auto hp = [this](int level) { return std::to_string(main->tables().murabitoHP(level)); };
  need<platform::TextField>("murabito_lv_f")->setText("LV" + std::to_string(lv.from));
  need<platform::TextField>("murabito_lv_t")->setText("LV" + std::to_string(lv.to));
  need<platform::TextField>("hp_name_f")->setText(hp(lv.from));
  need<platform::TextField>("hp_name_t")->setText(hp(lv.to));
  auto* fusoku = need("fusoku_mc");
  fusoku->visible = false;
  auto* money = need<platform::TextField>("money");
  if (rank < Limits::maxShiroRank) {
    money->setText(gold(std::to_string(price())));
    if (main->so->getInt(SaveKeys::point) < price()) {
      MyUtil::meidoChange(*ok_btn_, kDimmed);
      fusoku->visible = true;
    }
  } else {
    ok_btn_->visible = false;
    money->setText(gold("----"));
    need("max_mc")->visible = true;
  }
  showAtCentre();
  showHeaderCopy(false);
}

void KyokaPop::_close() {
  CastlePop::_close();
  hideHeaderCopy();
}

void KyokaPop::showGold() const {
  const std::string text = gold(std::to_string(main->so->getInt(SaveKeys::point)));
  for (auto* h : {gameScene->header, gameScene->header_dummy}) {
    needIn<platform::TextField>(*h, "point_txt")->setText(text);
  }
}

void KyokaPop::_ok_btn() {
  auto& gs = *gameScene;
  if (gs.kyokaChuFlg != 0) return;
  auto& so = *main->so;
  // At the highest rank there is nothing to buy, whatever reaches the button.
  if (shiroRank() >= Limits::maxShiroRank || so.getInt(SaveKeys::point) < price()) {
    main->sound().ngSound.play();
    return;
  }
  main->sound().clickSound.play();
  so.set(SaveKeys::point, so.getInt(SaveKeys::point) - price());
  so.set(SaveKeys::shiroRank, shiroRank() + 1);
  so.flush();
  gs.kyokaChuFlg = 1;
  gs.kyokaChu->gotoAndPlay(2);
  showGold();
  // Nothing on the castle takes a tap until the construction has done its work.
  gs.mouseChildren = false;
}

void KyokaPop::kyokaStep() {
  auto& gs = *gameScene;
  auto& chu = *gs.kyokaChu;
  if (!chu.visible) return;
  if (gs.kyokaChuFlg == 1 && chu.currentFrame() == kChangeFrame) {
    const int rank = shiroRank();
    gs.showHeader();
    gs.setBackdrop(rank);
    gs.kyokaChuFlg = 2;
    gs.kyokaChuCnt = 0;
    _close();
    chu.stop();
    gs.kyoka_op_pop_set();
    StagePlacement::showAtCentre(*gs.kyokaOKPop);
    gs.storyPop->_open(rank);
  }
  if (gs.kyokaChuFlg == 2) {
    if (++gs.kyokaChuCnt >= kHoldTicks) {
      chu.play();
      gs.kyokaChuFlg = 0;
      gs.mouseChildren = true;
    }
  }
}
