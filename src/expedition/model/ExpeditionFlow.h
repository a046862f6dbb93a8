#pragma once

#include "expedition/model/ExpeditionOutput.h"
#include "expedition/model/ExpeditionRules.h"
#include "expedition/model/ExpeditionState.h"

// The expedition as the player sees it go by: the start banner, the pause
// while a prompt is up or an item works, the healing effect, the game-over
// and clear banners, the treasure chest rising and opening, and the end with
// its result. Between the start banner and the end, each tick is the rules'.
class ExpeditionFlow : public ExpeditionNumbers {
 public:
  ExpeditionFlow(ExpeditionRules& rules, ExpeditionState& state, ExpeditionOutput& out);

  // The effects that run by frames, before the loop: the healing effect.
  void advanceEffects() {
    if (s_.healShown && ++s_.healFrame >= healEffectFrames) {
      s_.healShown = false;
      out_.banner(ExpeditionEvent::healEffect, false);
    }
  }
  // The screen's loop for one tick: what holds the rules back this tick
  // (a prompt, an item at work, a banner, the end), else their walk.
  void play_loop();
  // The expedition ends `how`: the result is kept, the purse's expedition
  // keys are zeroed, the day counted, and the stores written.
  void endExpedition(int how);

 private:
  void clearSequence();
  void treasureSequence();
  void gameOverSequence();

  ExpeditionRules& rules_;
  ExpeditionState& s_;
  ExpeditionOutput& out_;
};

// Inline: it runs every tick, around the rules' walk.
inline void ExpeditionFlow::play_loop() {
  if (s_.phase == ended || s_.phase == toCastle) return;
  if (s_.resumePrompt) return;
  if (s_.clearFlg != 0) {
    clearSequence();
    return;
  }
  if (s_.gameOverFlg != 0) {
    gameOverSequence();
    return;
  }
  if (s_.healShown) {
    s_.kaifukuHalves += s_.speedFlg == 1 ? 5 : 2;
    if (s_.kaifukuHalves > 2 * kaifukuCntMax) {
      s_.healShown = false;
      out_.banner(ExpeditionEvent::healEffect, false);
    }
  }
  if (s_.itemChuFlg == 1) {
    ++s_.itemChuCnt;
    s_.itemChuFlg = 0;
    return;
  }
  if (s_.stopPrompt) return;
  if (s_.startOKFlg == 0) {
    if (s_.startOKCnt == 0) out_.banner(ExpeditionEvent::startBanner, true);
    ++s_.startOKCnt;
    if (s_.startOKCnt >= startBannerTicks) {
      s_.startOKFlg = 1;
      out_.banner(ExpeditionEvent::startBanner, false);
    }
    return;
  }
  if (s_.startYushaNum == s_.purse.yushaNum && s_.yusha[s_.startYushaNum].stat == 2) {
    s_.gameOverFlg = 1;
    s_.phase = ending;
    out_.music(6);
    return;
  }
  rules_.walk();
}
