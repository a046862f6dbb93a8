/*
 * Shows the castle's notices and carries out what their buttons do. The scene's tick returns early
 * while the greeting, the review request or the clear notice is visible, and their buttons park
 * them and start the day banner. The strengthening is driven by the tick instead: `kyokaChuFlg`
 * goes from 1 (waiting for the change frame) to 2 (holding) and back to 0, with `kyokaChuCnt`
 * measuring the hold.
 */
#include "castle/CastleNotices.h"

#include <algorithm>
#include <memory>
#include <string>

#include "app/ED.h"
#include "app/Main.h"
#include "castle/CastleScreen.h"
#include "castle/KyokaPop.h"
#include "castle/StoryPop.h"
#include "ui/Binding.h"
#include "ui/PicHolder.h"
#include "ui/StagePlacement.h"

void CastleNotices::showFirst() {
  auto& s = scene_;
  StagePlacement::showAtCentre(*s.first_pop);
  s.game().setMainSound(5);
  s.wire(*bind::need(*s.first_pop, "ok_btn"), [this] { firstOk(); });
}

void CastleNotices::firstOk() {
  auto& s = scene_;
  s.game().sound().clickSound.play();
  s.rules().greetingSeen();
  StagePlacement::park(*s.first_pop);
  s.unwire(*bind::need(*s.first_pop, "ok_btn"));
  s.playBanner();
}

void CastleNotices::showReview() {
  auto& s = scene_;
  StagePlacement::showAtCentre(*s.review_pop);
  s.game().setMainSound(5);
  s.wire(*bind::need(*s.review_pop, "ok_btn"), [this] { reviewOk(); });
  s.wire(*bind::need(*s.review_pop, "ng_btn"), [this] { reviewNg(); });
}

void CastleNotices::reviewOk() {
  auto& s = scene_;
  s.game().sound().clickSound.play();
  s.rules().reviewPromised();
  StagePlacement::park(*s.review_pop);
  s.playBanner();
  // Called last, when the answer is recorded, the notice parked and the banner started.
  s.game()._review();
}

void CastleNotices::reviewNg() {
  auto& s = scene_;
  s.game().sound().clickSound.play();
  s.rules().reviewDeclined();
  StagePlacement::park(*s.review_pop);
  s.playBanner();
}

void CastleNotices::showClear(int look) {
  auto& s = scene_;
  auto& main = s.game();
  const int stage = s.state().nowStage();
  s.clearPop->gotoAndStop(look);
  if (look == 1) {
    // Look 2 is not recorded here: clearOk() still has to read 2 from the state to start the
    // ending.
    s.rules().clearNoticeShown();
    const std::string picName = "S" + std::to_string(stage) + "-1";
    // Stage 3 looks for `S3-1`; without such an image the holder keeps what it has.
    if (main.library().hasImage(picName)) {
      bind::need<PicHolder>(*s.clearPop, "pic")->bitmap->setImage(main.library().image(picName));
    }
    // A stage above 10 shows frame 10.
    bind::need<platform::Clip>(*s.clearPop, "stage_mark")->gotoAndStop(std::clamp(stage, 1, 10));
    for (int i = 1; i <= 3; ++i) {
      // The boxes show three consecutive numbers ending at getResipi(): 12 gives 10, 11 and 12.
      // With 2 the first box gets 0, which is outside the range, so its icon is left alone.
      const int no = main.pro().getResipi(stage) - 3 + i;
      auto& box = *bind::need<platform::Container>(*s.clearPop, "box" + std::to_string(i));
      bind::setText(box, "rank_txt", "0");
      bind::setText(box, "hp_txt", std::to_string(main.tables().soubiHP(no, 0)));
      if (no >= 1 && no <= Limits::soubiMax) {
        bind::need<PicHolder>(box, "icon")
            ->bitmap->setImage(main.pictures().getSoubiBitMapDataIcon(no));
      }
    }
  }
  bind::setText(*s.clearPop, "stage_txt1", "LV" + std::to_string(stage) + ".");
  bind::setText(*s.clearPop, "stage_txt2", main.tables().stageName(stage));
  StagePlacement::showAtCentre(*s.clearPop);
  main.setMainSound(5);
}

void CastleNotices::clearOk() {
  auto& s = scene_;
  s.game().sound().clickSound.play();
  StagePlacement::park(*s.clearPop);
  s.playBanner();
  if (s.state().clearNotice() == 2) {
    s.ed = s.screen().addChild(std::make_unique<ED>(s.game()));
    s.ed->onEnd = [this] { endingDone(); };
    s.ed->name = "ed";
    s.ed->_start();
  }
}

// Called through the ending's own `onEnd`, so the object must outlive this call. Clearing `ed`
// first makes a second call do nothing and lets the tick run again; the removed object then waits
// in `edDone` until play_loop() drops it.
void CastleNotices::endingDone() {
  auto& s = scene_;
  if (!s.ed) return;
  ED* gone = s.ed;
  s.ed = nullptr;
  gone->_remove();
  s.edDone = s.screen().removeChild(gone);
}

void CastleNotices::startStrengthening() {
  auto& s = scene_;
  s.kyokaChuFlg = 1;
  s.kyokaChu->gotoAndPlay(2);
  // Written straight into both headers, because repaintHeader() would also show the new rank
  // before the construction reaches it.
  const std::string gold = std::to_string(s.state().gold()) + " G";
  for (auto* h : {s.header, s.header_dummy}) {
    bind::need<platform::TextField>(*h, "point_txt")->setText(gold);
  }
}

void CastleNotices::strengtheningStep() {
  auto& s = scene_;
  auto& chu = *s.kyokaChu;
  if (!chu.visible) return;
  // The clip is stopped on this frame, so the frame test alone would hold on every following tick;
  // moving the flag to 2 makes the change happen once.
  if (s.kyokaChuFlg == 1 && chu.currentFrame() == KyokaPop::kChangeFrame) {
    const int rank = std::clamp(s.state().shiroRank(), 1, Limits::maxShiroRank);
    s.repaintHeader();
    s.setBackdrop(rank);
    s.kyokaChuFlg = 2;
    s.kyokaChuCnt = 0;
    // The player may have closed it already, and opened another popup whose
    // header copy must stay.
    if (s.kyokaPop->isOpen()) s.kyokaPop->_close();
    chu.stop();
    fillStrengthened();
    StagePlacement::showAtCentre(*s.kyokaOKPop);
    s.storyPop->_open(rank);
  }
  // The tick of the change already counts as the first. A hold of 3 would let the clip play on at
  // the second tick after it.
  if (s.kyokaChuFlg == 2) {
    if (++s.kyokaChuCnt >= KyokaPop::kHoldTicks) {
      chu.play();
      s.kyokaChuFlg = 0;
    }
  }
}

void CastleNotices::fillStrengthened() {
  auto& s = scene_;
  auto& pop = *s.kyokaOKPop;
  const int rank = std::clamp(s.state().shiroRank(), 1, Limits::maxShiroRank);
  const auto lv = CastleRules::villagerLevels(rank);
  auto hpOf = [&s](int level) { return std::to_string(s.game().tables().murabitoHP(level)); };
  bind::setText(pop, "rank_txt", std::to_string(rank));
  bind::need<platform::Clip>(pop, "shiro_name")->gotoAndStop(rank);
  bind::setText(pop, "murabito_lv_f", "LV" + std::to_string(lv.from));
  bind::setText(pop, "murabito_lv_t", "LV" + std::to_string(lv.to));
  bind::setText(pop, "hp_name_f", hpOf(lv.from));
  bind::setText(pop, "hp_name_t", hpOf(lv.to));
  // The castle before and the castle now: rank 5 shows frames 4 and 5, while rank 1 has no earlier
  // one and shows frame 1 twice.
  bind::need<platform::Clip>(pop, "siro_mae")->gotoAndStop(std::max(rank - 1, 1));
  bind::need<platform::Clip>(pop, "siro_ima")->gotoAndStop(rank);
}

// Leaves `kyokaChuFlg` alone, so a construction still on its hold finishes by itself.
void CastleNotices::closeStrengthened() {
  scene_.game().sound().clickSound.play();
  StagePlacement::park(*scene_.kyokaOKPop);
}
