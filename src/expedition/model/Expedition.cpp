/*
 * Drives one expedition by ticks and by the player's commands, all working on the single state
 * that `rules_` hands out. Each call restarts the output, checks its guards, changes the state and
 * returns the events it reported; a refused command returns early. Commands mostly just set flags
 * and counters, which the flow's loop acts on in the next tick.
 */
#include "expedition/model/Expedition.h"

#include <algorithm>

#include "data/Pro.h"

namespace {

using E = ExpeditionEvent;

}  // namespace

// `s_` and `out_` refer into `rules_`, and `flow_` and `setup_` take those references, so `rules_`
// must stay declared first.
Expedition::Expedition(const GameTables& tables, GameRandom& random, Stores stores)
    : rules_(tables, random, stores == withStores),
      s_(rules_.state()),
      out_(rules_.output()),
      flow_(rules_, s_, out_),
      setup_(tables, random, rules_, s_, out_) {}

const std::vector<ExpeditionEvent>& Expedition::build(const ExpeditionRecord& stored, int level) {
  out_.begin();
  if (setup_.build(stored, level)) {
    // Moving the phase to ending first keeps `endExpedition` from turning away, as it does when
    // the phase is already ended.
    s_.phase = ending;
    flow_.endExpedition(abandoned);
  }
  return out_.events();
}

const std::vector<ExpeditionEvent>& Expedition::tick() {
  out_.begin();
  ++s_.tickNo;
  rules_.advanceClips();
  // Effects advance before the loop and outside its early returns, so the healing effect also runs
  // on while a prompt is up.
  flow_.advanceEffects();
  flow_.play_loop();
  return out_.events();
}

std::array<int, 3> Expedition::treasureKinds() const {
  if (s_.level >= 10) return {0, 0, 0};
  // The looked-up kind is the last of three: 12 gives 10, 11, 12. Read this before `treasureOk`
  // raises now_stage, or it answers for the stage after.
  const int top = Pro().getResipi(s_.purse.now_stage + 1);
  return {top - 2, top - 1, top};
}

int Expedition::treasureMoney() const {
  return Pro().getTakaraMoney(s_.level);
}

// ---------------------------------------------------------------- commands

const std::vector<ExpeditionEvent>& Expedition::useItem(int n) {
  out_.begin();
  if (n != 1 && n != 2) return out_.events();
  // A prompt does not hold the items back; a clear, a loss or the end does.
  if (!s_.acceptsItems()) return out_.events();
  // Items picked up on this run do not count: 3 held with 1 of them picked up leaves 2 usable.
  if (usable(n) <= 0) {
    out_.sound(E::ngSound);
    return out_.events();
  }
  // `play_loop` clears this flag on the tick it holds back, so a second item before then is
  // ignored without a sound.
  if (s_.itemChuFlg == 1) return out_.events();
  int target = 0;
  // The front hero not fallen gets the item: in order 2, 1, 3 with 2 fallen, it is 1. Target 0
  // means nobody can take it, and nothing is spent.
  for (int slot : s_.startYushaArray) {
    if (s_.yusha[slot].stat != 2) {
      target = slot;
      break;
    }
  }
  if (target == 0) return out_.events();
  Yusha& y = s_.yusha[target];
  if (n == 1) {
    if (s_.healShown) return out_.events();
    if (y.hp_now >= y.hp_max) {
      out_.sound(E::ngSound);
      return out_.events();
    }
    out_.sound(E::clickSound);
    const int before = y.hp_now;
    // Heals 30 percent, rounded down and capped: at hp_max 205 that is 61, but from 180 only 25
    // are gained, and the event reports 25.
    y.hp_now = std::min(y.hp_max, y.hp_now + static_cast<int>(y.hp_max * 0.3));
    s_.itemChuFlg = 1;
    s_.itemChuCnt = 0;
    --s_.purse.item[1];
    out_.writeSave(s_);
    out_.writeHero(s_, target);
    out_.emit(E::Heal{.slot = target, .hp = y.hp_now - before});
    out_.sound(E::kaihukuSound);
    // Two counters now run, healFrame by ticks and kaifukuHalves by speed; whichever reaches its
    // limit first hides the effect.
    s_.healShown = true;
    s_.healFrame = 1;
    s_.healSlot = target;
    s_.kaifukuHalves = 0;
    out_.banner(E::healEffect, true);
  } else {
    if (y.doPing == 1) {
      out_.sound(E::ngSound);
      return out_.events();
    }
    s_.itemChuFlg = 1;
    s_.itemChuCnt = 0;
    y.doPing = 1;
    --s_.purse.item[2];
    out_.writeSave(s_);
    out_.writeHero(s_, target);
    out_.emit(E::Strengthen{target});
    out_.sound(E::ekisuSound);
  }
  return out_.events();
}

const std::vector<ExpeditionEvent>& Expedition::stop() {
  out_.begin();
  // Once a clear or loss has begun, stopping is refused, so it cannot replace that ending.
  if (!s_.acceptsButtons() || s_.clearFlg != 0 || s_.gameOverFlg != 0) return out_.events();
  out_.sound(E::clickSound);
  s_.stopPrompt = true;
  s_.phase = prompt;
  out_.banner(E::stopPrompt, true);
  return out_.events();
}

const std::vector<ExpeditionEvent>& Expedition::stopOk() {
  out_.begin();
  if (!s_.stopPrompt) return out_.events();
  out_.sound(E::clickSound);
  s_.stopPrompt = false;
  out_.banner(E::stopPrompt, false);
  s_.phase = ending;
  flow_.endExpedition(stopped);
  return out_.events();
}

const std::vector<ExpeditionEvent>& Expedition::stopNg() {
  out_.begin();
  if (!s_.stopPrompt) return out_.events();
  out_.sound(E::clickSound);
  s_.stopPrompt = false;
  s_.phase = running;
  out_.banner(E::stopPrompt, false);
  return out_.events();
}

const std::vector<ExpeditionEvent>& Expedition::resumeOk() {
  out_.begin();
  if (!s_.resumePrompt) return out_.events();
  out_.sound(E::clickSound);
  s_.resumePrompt = false;
  s_.phase = running;
  out_.banner(E::resumePrompt, false);
  return out_.events();
}

const std::vector<ExpeditionEvent>& Expedition::resumeNg() {
  out_.begin();
  if (!s_.resumePrompt) return out_.events();
  out_.sound(E::clickSound);
  s_.resumePrompt = false;
  out_.banner(E::resumePrompt, false);
  s_.phase = ending;
  flow_.endExpedition(abandoned);
  return out_.events();
}

const std::vector<ExpeditionEvent>& Expedition::speed() {
  out_.begin();
  // The speed button works whatever the screen shows.
  out_.sound(E::clickSound);
  s_.speedFlg = 1 - s_.speedFlg;
  out_.emit(E::Speed{s_.speedFlg});
  return out_.events();
}

const std::vector<ExpeditionEvent>& Expedition::treasureOk() {
  out_.begin();
  // State 3 means the popup is up; moving on to 4 makes a second tap do nothing.
  if (s_.clearFlg != 1 || s_.takaraStat != 3) return out_.events();
  out_.sound(E::clickSound);
  out_.banner(E::treasurePopup, false);
  s_.takaraStat = 4;
  // Clearing level 4 opens stage 5, while level 10 leaves now_stage alone and sets allClear.
  if (s_.purse.now_stage == s_.level) {
    if (s_.level < 10) {
      s_.purse.now_stage = s_.level + 1;
      s_.purse.clearPopDisp = 1;
    } else {
      s_.purse.allClear = 1;
      s_.purse.clearPopDisp = 2;
    }
    out_.writeSave(s_);
  }
  // This releases `clearSequence`, which shows the clear banner on the next tick.
  s_.clearFlg = 2;
  return out_.events();
}
