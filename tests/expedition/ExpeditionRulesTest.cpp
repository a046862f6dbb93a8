/*
 * Drives the expedition tick by tick from hand-made records and checks exact tick counts,
 * positions, payments, item use and endings. A test shapes a record, hands it to the run's build,
 * usually skips the start banner, then ticks until an event comes. Button calls such as stop or
 * useItem act between ticks and return their own events, which go through keep so that later
 * counts include them. Tick numbers depend on the speed in the purse: a step is 3 at speed 0 and 9
 * at speed 1.
 */
#include <gtest/gtest.h>

#include "ExpeditionFixture.h"
#include "data/Pro.h"
#include "expedition/model/Expedition.h"
#include "expedition/model/FightRule.h"

namespace {

using E = ExpeditionEvent;

// The tick (counted from 1 after `from`) on which an event of `Kind` happens,
// for the hero in `slot` when the kind names one.
template <class Kind>
int tickOf(ExpeditionRun& run, int slot = 0, int limit = 5000) {
  // Counting starts afresh on each call, so two calls in a row give the gap between two events,
  // not the time since the start. The tick that holds the match has already been played when this
  // returns.
  for (int n = 1; n <= limit; ++n) {
    for (const E& ev : run.tick()) {
      const Kind* k = ev.as<Kind>();
      // Decided at compile time: a kind without a slot matches on its type alone and ignores the
      // argument. A kind that has one must be asked for by slot, since the default 0 matches just
      // an event of slot 0.
      if constexpr (requires { k->slot; }) {
        if (k && k->slot == slot) return n;
      } else {
        if (k) return n;
      }
    }
  }
  // No match within the limit gives -1, which is why callers that need the event but not its tick
  // assert a result above 0.
  return -1;
}

// Works on its own copy, so the caller's record keeps its speed.
ExpeditionRecord fast(ExpeditionRecord s) {
  s.purse.boken_sokudo = 1;
  return s;
}

TEST(ExpeditionWalkTest, DepartureEveryHeroAfterTheOneAheadWalked153) {
  for (int speed : {0, 1}) {
    SCOPED_TRACE(speed);
    ExpeditionRun run;
    ExpeditionRecord s = newParty({{}, {}, {}, {}});
    s.purse.boken_sokudo = speed;
    run.build(s);
    run.skipBanner();
    ASSERT_EQ(tickOf<E::SetOut>(run, 1), 1);
    // The wait is the distance over the step: 153 / 9 = 17 ticks and 153 / 3 = 51. One value fits
    // every slot because each count starts at the set-out of the hero ahead.
    const int expected = speed == 1 ? 17 : 51;
    for (int slot = 2; slot <= 4; ++slot) {
      EXPECT_EQ(tickOf<E::SetOut>(run, slot), expected);
      // 153 when it set out, then this tick's step.
      EXPECT_EQ(run.e.yusha(slot - 1).totalX, 153 + (speed == 1 ? 9 : 3));
    }
  }
}

TEST(ExpeditionWalkTest, CastleGroundsAndAnEmptyFloorTakeTheirTicks) {
  for (int speed : {0, 1}) {
    SCOPED_TRACE(speed);
    {
      ExpeditionRun run;
      ExpeditionRecord s = newParty({{}});
      s.purse.boken_sokudo = speed;
      run.build(s);
      run.skipBanner();
      // The set-out tick is the first step.
      EXPECT_EQ(tickOf<E::FloorChange>(run, 1), speed == 1 ? 46 : 136);
      // 46 steps of 9 make 414 and 136 steps of 3 make 408, yet both speeds must stop at the same
      // x, so what is walked past the end is taken back.
      EXPECT_EQ(run.e.yusha(1).x, Expedition::castleEndX);
    }
    {
      ExpeditionRun run;
      ExpeditionRecord s = emptyFloors({{1, 255, 600}});
      s.purse.boken_sokudo = speed;
      run.build(s);
      run.skipBanner();
      EXPECT_EQ(tickOf<E::FloorChange>(run, 1), speed == 1 ? 57 : 170);
      EXPECT_EQ(run.e.yusha(1).x, -255);
      // From 255 to -255 is 510. 170 steps of 3 fit exactly, while 57 steps of 9 make 513, so the
      // surplus 3 must come off totalX as well as x.
      EXPECT_EQ(run.e.yusha(1).totalX, 600 + 510);
    }
  }
}

TEST(ExpeditionWalkTest, FloorChangeFadesFiveTicksOutAndFiveIn) {
  ExpeditionRun run;
  // At -252 the hero is one step of 3 from the floor's end at -255, so the floor change falls on
  // the first tick. That tick already counts as the first of the fade-out, hence alpha 4 rather
  // than 5.
  run.build(emptyFloors({{1, -252, 600}}));
  run.skipBanner();
  ASSERT_EQ(tickOf<E::FloorChange>(run, 1), 1);
  EXPECT_EQ(run.e.yusha(1).alpha, 4);
  EXPECT_EQ(tickOf<E::Placed>(run, 1), 4);  // the fifth tick of the fade-out
  EXPECT_EQ(run.e.yusha(1).alpha, 0);
  EXPECT_EQ(run.e.yusha(1).zemoNo, 2);
  EXPECT_EQ(run.e.yusha(1).x, -255);
  EXPECT_EQ(run.e.yusha(1).muki, 1);
  EXPECT_EQ(tickOf<E::Arrived>(run, 1), 5);
  EXPECT_EQ(run.e.yusha(1).alpha, Expedition::fadeTicks);
  EXPECT_FALSE(run.e.floor(2).covered);
  // No step during the fade: the hero walks again on the next tick.
  run.tick();
  EXPECT_EQ(run.e.yusha(1).x, -252);
}

TEST(ExpeditionWalkTest, OverstepIsPutBackOntoTheContactPoint) {
  ExpeditionRun run;
  ExpeditionRecord s = fast(emptyFloors({{2, -255, 700}}));
  // The record comes with its monsters beaten; zeroing the states of one floor puts the monsters
  // of that floor back on their feet.
  s.floors[2].monsStat = {};
  run.build(s);
  run.skipBanner();
  const int contactX = run.e.floor(2).mons[1].x - Expedition::contactDistance;
  ASSERT_EQ(contactX, -133);
  // 14 steps of 9 from -255 end at -129, 4 past the contact point.
  ASSERT_EQ(tickOf<E::Contact>(run, 1), 15);
  EXPECT_EQ(run.e.yusha(1).x, contactX);
  // Putting x back takes the same 4 off totalX: 700 + 126 - 4 = 822, which matches the 122 from
  // -255 to -133. If the two drifted apart, the spacing between heroes, which goes by totalX,
  // would be wrong.
  EXPECT_EQ(run.e.yusha(1).totalX, 700 + 14 * 9 - 4);
}

TEST(ExpeditionWalkTest, QueueHoldsTheHeroEightyBehindAndAFallenHeroAheadDoesNot) {
  ExpeditionRun run;
  ExpeditionRecord s = emptyFloors({{2, -133, 1000}, {2, -255, 878}});
  s.floors[2].monsStat = {};
  run.build(s);
  run.skipBanner();
  // The second hero needs 14 steps of 3 to go from 878 to 920, which is 80 behind the first at
  // 1000. The ticks left over show that it stays there. The first hero must still be fighting, or
  // the queue would move on.
  for (int i = 0; i < 25; ++i) run.tick();
  ASSERT_EQ(run.e.yusha(1).monsVsFlg, 1);
  EXPECT_EQ(run.e.yusha(2).totalX, 920);
  EXPECT_EQ(run.e.yusha(2).x, -213);
}

TEST(ExpeditionFightTest, ClockStrikesAfterElevenAndThirtyThreeTicks) {
  struct Row {
    int speed, mons, hero;
  };
  for (const Row r : {Row{0, 11, 33}, Row{1, 5, 15}}) {
    SCOPED_TRACE(r.speed);
    ExpeditionRun run;
    ExpeditionRecord s = emptyFloors({{2, -140, 700}});
    s.purse.boken_sokudo = r.speed;
    s.floors[2].monsStat = {};
    s.heroes[1].hp_max = s.heroes[1].hp_now = 5000;
    run.build(s);
    run.skipBanner();
    ASSERT_GT(tickOf<E::Contact>(run, 1), 0);
    EXPECT_EQ(tickOf<E::MonsStrike>(run, 1), r.mons);
    // The count restarts at the monster's strike, so the hero's strike is expected after the
    // difference: 33 - 11 = 22 ticks at normal speed, 15 - 5 = 10 at the fast one.
    EXPECT_EQ(tickOf<E::HeroStrike>(run, 1), r.hero - r.mons);
  }
}

TEST(ExpeditionFightTest, SwitchingSpeedShortensTheCurrentWaitAtOnce) {
  ExpeditionRun run;
  ExpeditionRecord s = emptyFloors({{2, -133, 700}});
  s.floors[2].monsStat = {};
  run.build(s);
  run.skipBanner();
  ASSERT_EQ(tickOf<E::Contact>(run, 1), 1);
  for (int i = 0; i < 7; ++i) run.tick();  // the clock stands at 7 of 10
  // At normal speed the strike would need four more ticks, 11 - 7. At the fast speed it is due on
  // the fifth tick, which has passed, so the next tick must strike. A wait fixed when the fight
  // began would fail here.
  run.keep(run.e.speed());
  EXPECT_EQ(tickOf<E::MonsStrike>(run, 1), 1);
}

TEST(ExpeditionFightTest, EveryFightAfterAVictoryOpensWithTheMonstersStrike) {
  ExpeditionRun run;
  ExpeditionRecord s = emptyFloors({{2, -255, 700}});
  s.floors[2].monsStat = {};
  s.heroes[1].hp_max = s.heroes[1].hp_now = 5000;
  run.build(s);
  run.skipBanner();
  int contacts = 0;
  // Set at each contact and cleared by the first strike after it, so just the opening blow of a
  // fight is checked and the later exchange may go either way.
  bool expectMonster = false;
  for (int n = 0; n < 2000 && contacts < 4; ++n) {
    for (const E& ev : run.tick()) {
      if (ev.is<E::Contact>()) {
        ++contacts;
        expectMonster = true;
      } else if (expectMonster && (ev.is<E::MonsStrike>() || ev.is<E::HeroStrike>())) {
        EXPECT_TRUE(ev.is<E::MonsStrike>()) << "fight " << contacts;
        expectMonster = false;
      }
    }
  }
  // Floor 2 alone has monsters standing, three of them. Without these two counts the test would
  // pass even if no fight took place.
  EXPECT_GE(contacts, 3);
  EXPECT_EQ(run.count<E::Beaten>(), 3);
}

TEST(ExpeditionFightTest, BossHasFiveTimesTheFloorsHpAndGold) {
  for (int level : {1, 10}) {
    ExpeditionRun run;
    ExpeditionRecord s = newParty({{}}, level);
    run.build(s, level);
    const Expedition::Mons& boss = run.e.floor(10).mons[3];
    EXPECT_EQ(boss.bossFlg, 1);
    EXPECT_EQ(boss.hp_max, level == 1 ? 160 : 97570);
    EXPECT_EQ(boss.point, level == 1 ? 320 : 58545);
    // The monster before the boss keeps the plain table value, so the factor of five belongs to
    // the boss alone. A boss HP of 160 comes from a table value of 32, and 97570 from 19514.
    EXPECT_EQ(run.e.floor(10).mons[2].hp_max, expeditionTables().monsHPArray[level][10]);
  }
}

// A strong hero standing at floor 6's first monster, which has 1 HP left.
ExpeditionRecord oneBlowFromAKill() {
  ExpeditionRecord s = emptyFloors({{6, 85 + 48, 3000}});
  s.floors[6].monsStat = {};
  HeroRecord& h = s.heroes[1];
  h.hp_max = h.hp_now = 5000;
  // These fields describe a fight under way. The monster's remaining HP is taken from the hero's
  // record, so 1 here is what makes the next blow fatal.
  h.monsVsFlg = 1;
  h.moveDotti = 0;
  h.mons_hp_now = 1;
  return s;
}

TEST(ExpeditionLootTest, GoldIsCappedWhileTheTakingsCountTheWholeKill) {
  ExpeditionRun run;
  ExpeditionRecord s = oneBlowFromAKill();
  s.purse.point = 999999 - 9;
  run.build(s);
  run.skipBanner();
  ASSERT_GT(run.untilEvent<E::Beaten>(), 0);
  // 999990 + 50 would be 1000040, so the purse gains just 9. The takings are added without that
  // cap and grow by the full 50.
  EXPECT_EQ(run.e.purse().point, 999999);
  EXPECT_EQ(run.e.purse().kakutokuPoint, s.purse.kakutokuPoint + 50);
  EXPECT_EQ(expeditionTables().monsPointArray[1][6], 50);
}

TEST(ExpeditionItemTest, HealingAndStrengthening) {
  auto hurt = [](int hp_now) {
    ExpeditionRecord s = emptyFloors({{1, 0, 700}});
    s.heroes[1].hp_max = 15;
    s.heroes[1].hp_now = hp_now;
    s.purse.item = {0, 3, 3};
    return s;
  };
  {
    ExpeditionRun run;
    run.build(hurt(5));
    run.keep(run.e.useItem(1));
    // With hp_max 15 the item gives 4 HP, from 5 to 9. The hero is still hurt afterwards, so the
    // refusal of the second tap cannot come from full HP.
    EXPECT_EQ(run.e.yusha(1).hp_now, 9);
    EXPECT_EQ(run.e.purse().item[1], 2);
    // A second tap before the next tick uses nothing, of either kind.
    run.keep(run.e.useItem(1));
    run.keep(run.e.useItem(2));
    EXPECT_EQ(run.e.purse().item[1], 2);
    EXPECT_EQ(run.e.purse().item[2], 3);
    EXPECT_EQ(run.e.yusha(1).doPing, 0);
  }
  {
    ExpeditionRun run;
    run.build(hurt(15));
    const auto& ev = run.e.useItem(1);
    ASSERT_EQ(ev.size(), 1u);
    ASSERT_TRUE(ev[0].is<E::Sound>());
    EXPECT_EQ(ev[0].as<E::Sound>()->sound, E::ngSound);
    EXPECT_EQ(run.e.purse().item[1], 3);
  }
  {
    ExpeditionRun run;
    run.build(hurt(15));
    run.keep(run.e.useItem(2));
    EXPECT_EQ(run.e.yusha(1).doPing, 1);
    // Without this tick the limit of one item per tick could explain the refusal below. With it,
    // the refusal shows that a hero already strengthened does not take a second item.
    run.tick();
    const auto& again = run.e.useItem(2);
    ASSERT_EQ(again.size(), 1u);
    ASSERT_TRUE(again[0].is<E::Sound>());
    EXPECT_EQ(again[0].as<E::Sound>()->sound, E::ngSound);
    EXPECT_EQ(run.e.purse().item[2], 2);
  }
  {
    // Items picked up on this expedition are not usable on it.
    ExpeditionRun run;
    // All 3 items held were also picked up on this trip, so 3 - 3 leaves none usable and the hero
    // stays at 5 HP.
    ExpeditionRecord s = hurt(5);
    s.purse.kakutokuItem = {0, 3, 0};
    run.build(s);
    EXPECT_EQ(run.e.usable(1), 0);
    run.keep(run.e.useItem(1));
    EXPECT_EQ(run.e.yusha(1).hp_now, 5);
  }
}

TEST(ExpeditionItemTest, HealingEffectHidesAtItsLastFrame) {
  ExpeditionRun run;
  ExpeditionRecord s = emptyFloors({{1, 0, 700}});
  s.heroes[1].hp_max = 100;
  // Far below the maximum, so each refused tap in the loop is due to the effect still showing and
  // not to a healed hero.
  s.heroes[1].hp_now = 10;
  s.purse.item = {0, 3, 0};
  run.build(s);
  run.keep(run.e.useItem(1));
  for (int i = 1; i < Expedition::healEffectFrames - 1; ++i) {
    run.tick();
    ASSERT_TRUE(run.e.healEffectShown()) << i;
    run.keep(run.e.useItem(1));
  }
  EXPECT_EQ(run.e.purse().item[1], 2);
  run.tick();
  EXPECT_FALSE(run.e.healEffectShown());
  run.keep(run.e.useItem(1));
  EXPECT_EQ(run.e.purse().item[1], 1);
}

// A hero a few steps from the end of floor 10, the floors' monsters down.
ExpeditionRecord nearTheBottom(int level, int now_stage, int takara) {
  ExpeditionRecord s = emptyFloors({{10, 240, 9000}}, level, now_stage);
  // Level 10 has no treasure of its own, so its value goes to entry 0 and leaves the flags of
  // levels 1 to 9 alone.
  s.purse.takara[level < 10 ? level : 0] = takara;
  s.floors[10].itemNo[4] = 12;
  s.floors[10].itemStat[4] = 1;
  return s;
}

TEST(ExpeditionClearTest, FirstClearOfTheNewestLevelPaysAndOpensTheNext) {
  ExpeditionRun run;
  run.build(nearTheBottom(3, 3, 0));
  run.skipBanner();
  // The hero stands 15 short of the floor's end at 255, which is five steps of 3.
  ASSERT_EQ(run.untilEvent<E::Treasure>(), 5);
  // The record already holds takings of 5000000, and the treasure of level 3 adds 21000. Money and
  // treasure flag are in the purse before the popup shows, so they do not depend on the player's
  // confirmation.
  EXPECT_EQ(run.e.purse().kakutokuPoint, 5000000 + 21000);
  EXPECT_EQ(run.e.purse().takara[3], 1);
  EXPECT_EQ(run.e.clearFlg(), 1);
  // The popup waits for the pause clip, the chest's rise and opening.
  const int popup = run.until([&] { return run.e.takaraStat() == 3; });
  EXPECT_EQ(popup, 1 + (Expedition::takaraPopFrames - 1) + Expedition::treasurePopupCnt);
  EXPECT_EQ(run.e.chestY(), 182);
  EXPECT_EQ(run.e.treasureKinds(), (std::array<int, 3>{10, 11, 12}));
  EXPECT_EQ(run.e.treasureMoney(), 21000);
  for (int i = 0; i < 50; ++i) run.tick();
  EXPECT_EQ(run.e.takaraStat(), 3);  // nothing until the player confirms
  run.keep(run.e.treasureOk());
  EXPECT_EQ(run.e.purse().now_stage, 4);
  EXPECT_EQ(run.e.purse().clearPopDisp, 1);
  const int end = run.untilEvent<E::Ended>();
  EXPECT_EQ(end, 1 + Expedition::clearBannerTicks);
  EXPECT_EQ(run.e.result().ending, Expedition::cleared);
  EXPECT_EQ(run.e.result().kakutokuPoint, 5000000 + 21000);
}

TEST(ExpeditionClearTest, AnOlderLevelOrLevelTenPaysNoTreasure) {
  {
    ExpeditionRun run;
    // Level 3 is replayed with level 4 open and its treasure already taken. The end comes without
    // treasureOk, so no popup holds the expedition up.
    run.build(nearTheBottom(3, 4, 1));
    run.skipBanner();
    ASSERT_GT(run.untilEvent<E::Ended>(), 0);
    EXPECT_EQ(run.count<E::Treasure>(), 0);
    EXPECT_EQ(run.count<E::Gold>(), 0);
    EXPECT_EQ(run.e.purse().now_stage, 4);
    EXPECT_EQ(run.e.result().ending, Expedition::cleared);
  }
  {
    ExpeditionRun run;
    run.build(nearTheBottom(10, 10, 0));
    run.skipBanner();
    // Level 10 still goes through the chest sequence and waits for the confirmation, but with no
    // treasure kinds and no payment. Confirming marks the whole game cleared and leaves now_stage
    // at 10, as no further level exists.
    ASSERT_GT(run.until([&] { return run.e.takaraStat() == 3; }), 0);
    EXPECT_EQ(run.count<E::Treasure>(), 0);
    EXPECT_EQ(run.e.treasureKinds(), (std::array<int, 3>{0, 0, 0}));
    run.keep(run.e.treasureOk());
    EXPECT_EQ(run.e.purse().allClear, 1);
    EXPECT_EQ(run.e.purse().clearPopDisp, 2);
    EXPECT_EQ(run.e.purse().now_stage, 10);
  }
}

TEST(ExpeditionEndTest, LossWhenTheHighestSlotFalls) {
  ExpeditionRun run(3);
  // One weak hero against level 2: it falls on the first floor.
  run.build(newParty({{}}, 2), 2);
  run.skipBanner();
  ASSERT_GT(run.untilEvent<E::Fell>(), 0);
  // The music starts on the tick after the fall, and the count to the end below runs from that
  // tick. With a single hero, slot 1 is also the highest slot, so its fall decides the loss.
  EXPECT_EQ(tickOf<E::Music>(run), 1);
  EXPECT_EQ(run.e.gameOverFlg(), 1);
  EXPECT_EQ(run.untilEvent<E::Ended>(), 1 + Expedition::gameOverBannerTicks);
  EXPECT_EQ(run.e.result().ending, Expedition::lost);
  EXPECT_EQ(run.e.purse().day, 6);
  EXPECT_EQ(run.e.purse().bokenStat, 0);
  EXPECT_EQ(run.e.purse().yushaNum, 0);
}

// The stop button acts only while the expedition runs with no prompt; the
// items are taken under a prompt too, and nothing after the end; an ending
// runs once.
TEST(ExpeditionEndTest, OnePhaseAtATime) {
  {
    ExpeditionRun run;
    // The last argument false leaves the resume prompt unanswered, so the buttons can be tried
    // under it.
    run.build(emptyFloors({{1, 0, 700}}), 1, false);
    ASSERT_TRUE(run.e.resumePromptShown());
    EXPECT_TRUE(run.e.stop().empty());
    EXPECT_TRUE(run.e.stopOk().empty());
    run.keep(run.e.resumeNg());
    EXPECT_EQ(run.count<E::Ended>(), 1);
    EXPECT_TRUE(run.e.resumeNg().empty());
    EXPECT_TRUE(run.e.stop().empty());
  }
  {
    ExpeditionRun run;
    ExpeditionRecord s = emptyFloors({{1, 0, 700}});
    s.heroes[1].hp_max = 15;
    s.heroes[1].hp_now = 3;
    s.purse.item = {0, 2, 2};
    run.build(s);
    // Pressed while the start banner has not been skipped; the stop prompt must come up even then.
    run.keep(run.e.stop());
    ASSERT_TRUE(run.e.stopPromptShown());
    EXPECT_TRUE(run.e.stop().empty());
    // Under the stop prompt a healing item works, and the expedition still
    // stands still.
    run.keep(run.e.useItem(1));
    EXPECT_EQ(run.e.yusha(1).hp_now, 7);
    EXPECT_EQ(run.e.purse().item[1], 1);
    const long long before = run.e.yusha(1).x;
    for (int i = 0; i < 80; ++i) run.tick();
    EXPECT_EQ(run.e.yusha(1).x, before);
    EXPECT_TRUE(run.e.stopPromptShown());
    run.keep(run.e.useItem(2));
    EXPECT_EQ(run.e.yusha(1).doPing, 1);
    run.keep(run.e.stopOk());
    // Confirming twice must not end the expedition twice: one Ended event, and the day goes to 6,
    // not 7.
    run.keep(run.e.stopOk());
    run.keep(run.e.stop());
    run.keep(run.e.useItem(1));
    run.keep(run.e.useItem(2));
    for (int i = 0; i < 10; ++i) run.tick();
    EXPECT_EQ(run.count<E::Ended>(), 1);
    EXPECT_EQ(run.e.purse().day, 6);
    // Each kind started at 2 and was used once under the prompt. The taps after the end take
    // nothing more.
    EXPECT_EQ(run.e.purse().item, (std::array<int, 3>{0, 1, 1}));
    EXPECT_EQ(run.e.result().ending, Expedition::stopped);
  }
}

// The speed button switches the speed whatever the screen shows: a prompt,
// a banner, the treasure sequence or the result.
TEST(ExpeditionEndTest, SpeedSwitchesInEveryState) {
  auto switches = [](ExpeditionRun& run, const char* state) {
    SCOPED_TRACE(state);
    const int before = run.e.speedFlg();
    int clicks = 0, speeds = 0;
    // The range expression is evaluated once, so this loop presses the button a single time.
    // Counting both kinds of event catches a doubled click as well as a missing one.
    for (const E& ev : run.e.speed()) {
      const auto* sound = ev.as<E::Sound>();
      const auto* speed = ev.as<E::Speed>();
      clicks += sound != nullptr && sound->sound == E::clickSound;
      speeds += speed != nullptr && speed->speed == 1 - before;
    }
    EXPECT_EQ(run.e.speedFlg(), 1 - before);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(speeds, 1);
  };
  {
    ExpeditionRun run;
    run.build(emptyFloors({{1, 0, 700}}), 1, false);
    switches(run, "resume prompt");
    run.keep(run.e.resumeOk());
    run.tick();
    switches(run, "start banner");
    run.skipBanner();
    run.keep(run.e.stop());
    switches(run, "stop prompt");
    run.keep(run.e.stopOk());
    switches(run, "result");
  }
  {
    ExpeditionRun run;
    run.build(nearTheBottom(3, 3, 0));
    run.skipBanner();
    ASSERT_GT(run.untilEvent<E::Treasure>(), 0);
    switches(run, "treasure paid");
    ASSERT_GT(run.until([&] { return run.e.takaraStat() == 2; }), 0);
    switches(run, "chest rising");
    ASSERT_GT(run.until([&] { return run.e.takaraStat() == 3; }), 0);
    switches(run, "treasure popup");
    run.keep(run.e.treasureOk());
    run.tick();
    switches(run, "clear banner");
  }
  {
    // Same seed and party as in the loss test, so this hero is known to fall.
    ExpeditionRun run(3);
    run.build(newParty({{}}, 2), 2);
    run.skipBanner();
    ASSERT_GT(run.untilEvent<E::Fell>(), 0);
    ASSERT_GT(run.until([&] { return run.e.gameOverFlg() == 3; }), 0);
    switches(run, "game-over banner");
  }
}

TEST(ExpeditionBuildTest, FloorsDrawTheirItemsAndTheNewestLevelHasTheTreasure) {
  ExpeditionRun run(11);
  run.build(newParty({{}}, 2), 2);
  int withItem = 0;
  for (int f = 1; f <= 10; ++f) {
    for (int i = 1; i <= 3; ++i) {
      // Drawn kinds run from 0, an empty place, to 11. Kind 12 is the treasure, which is placed in
      // the fourth place of floor 10 and not drawn.
      const int kind = run.e.floor(f).coinDiv[i];
      ASSERT_GE(kind, 0);
      ASSERT_LE(kind, 11);
      withItem += kind > 0 ? 1 : 0;
      EXPECT_EQ(run.e.floor(f).coinStat[i], kind > 0 ? 1 : 0);
    }
  }
  EXPECT_GT(withItem, 5);
  EXPECT_EQ(run.e.floor(10).coinDiv[4], 12);
  EXPECT_TRUE(run.e.floor(10).coinShown[4]);
  EXPECT_FALSE(run.e.floor(1).coinShown[1] && run.e.floor(1).covered);

  // Level 2 is played while level 3 is the newest open, so floor 10 has no treasure.
  ExpeditionRun older(11);
  older.build(newParty({{}}, 3), 2);
  EXPECT_EQ(older.e.floor(10).coinDiv[4], 0);
}

TEST(ExpeditionBuildTest, AnEmptyDrawListLeavesThePlacesEmpty) {
  GameTables tables = expeditionTables();
  // The weights are zeroed in a local copy of the tables. The expedition is then made directly, as
  // it needs these tables in place of the usual ones.
  for (double& w : tables.shutugenItemArray[1]) w = 0;
  GameRandom random(5);
  Expedition e(tables, random, Expedition::withoutStores);
  e.build(newParty({{}}), 1);
  for (int f = 1; f <= 10; ++f) {
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(e.floor(f).coinDiv[i], 0);
  }
  EXPECT_EQ(e.floor(10).coinDiv[4], 12);
}

TEST(ExpeditionBuildTest, NoPartyOrAPartyTheGameCouldNotHaveMadeGoesBackToTheCastle) {
  ExpeditionRecord none = newParty({});
  ExpeditionRecord badLook = emptyFloors({{1, 0, 700}});
  badLook.heroes[1].murabitoNo = 0;
  ExpeditionRecord badFloor = emptyFloors({{11, 0, 700}});
  ExpeditionRecord badItem = emptyFloors({{1, 0, 700}});
  // Kinds end at 12, so 13 cannot come from a real game; likewise floor 11 is past the last floor,
  // and five heroes do not fit four slots.
  badItem.floors[4].itemNo[2] = 13;
  ExpeditionRecord tooMany = newParty({{}, {}, {}, {}});
  tooMany.purse.yushaNum = 5;
  for (const ExpeditionRecord* s : {&none, &badLook, &badFloor, &badItem, &tooMany}) {
    ExpeditionRun run;
    run.build(*s, 1, false);
    EXPECT_EQ(run.e.phase(), Expedition::toCastle);
    EXPECT_EQ(run.e.purse().bokenStat, 0);
    EXPECT_EQ(run.e.purse().yushaNum, 0);
    EXPECT_EQ(run.count<E::ToCastle>(), 1);
    // Going back to the castle is not an ended expedition, so the day is not counted.
    EXPECT_EQ(run.e.purse().day, s->purse.day);
    for (int i = 0; i < 100; ++i) EXPECT_TRUE(run.tick().empty());
  }
}

// With a fallen middle hero the rear hero reaches the front hero's fight:
// it waits at the contact point, the monster is fought by one hero and paid once.
TEST(ExpeditionFightTest, TheRearHeroDoesNotJoinAnotherHerosFight) {
  ExpeditionRun run(9);
  // Spacing goes by totalX, so the queue does not hold the rear hero: at the contact point it has
  // 600 + 122 = 722, well short of 920. It can therefore stand on the same x as the front hero,
  // which is the case tested.
  ExpeditionRecord s = emptyFloors({{2, -133, 1000}, {2, -240, 700, 2}, {2, -255, 600}});
  s.floors[2].monsStat = {};
  HeroRecord& front = s.heroes[1];
  front.hp_max = front.hp_now = 30;
  front.monsVsFlg = 1;
  front.moveDotti = 0;
  front.mons_hp_now = 15;
  run.build(s);
  run.skipBanner();
  bool waited = false;
  for (int n = 0; n < 400 && run.e.phase() == Expedition::running; ++n) {
    run.tick();
    const Expedition::Yusha& rear = run.e.yusha(3);
    if (run.e.yusha(1).monsVsFlg == 1 && run.e.yusha(1).stat == 1) {
      ASSERT_NE(rear.monsVsFlg, 1);
      if (rear.x == -133) waited = true;
    }
  }
  EXPECT_TRUE(waited);
  int beatenFirst = 0;
  for (const E& ev : run.all) {
    const auto* b = ev.as<E::Beaten>();
    if (b && b->floor == 2 && b->mons == 1) ++beatenFirst;
  }
  // Counts over the whole run, so a second payment would show even if it came after the front
  // hero's fight was over.
  EXPECT_EQ(beatenFirst, 1);
}

TEST(ExpeditionFightTest, ABeatenMonsterFadesOutAndIsGone) {
  ExpeditionRun run;
  run.build(oneBlowFromAKill());
  run.skipBanner();
  ASSERT_GT(run.untilEvent<E::Beaten>(), 0);
  // Held by reference, so the checks after the later ticks see the monster's current state. State
  // 1 is beaten but still drawn while it fades; state 2 is gone.
  const Expedition::Mons& m = run.e.floor(6).mons[1];
  EXPECT_EQ(m.stat, 1);
  EXPECT_TRUE(m.shown);
  EXPECT_EQ(run.untilEvent<E::MonsGone>(), Expedition::monsGoneFrame - Expedition::monsRestFrame);
  EXPECT_EQ(m.stat, 2);
  EXPECT_FALSE(m.shown);
}

TEST(ExpeditionResumeTest, AFightResumesWithTheHpBothHadAndABeatenMonsterStaysDown) {
  {
    ExpeditionRun run;
    ExpeditionRecord s = oneBlowFromAKill();
    // The floor's stored HP and the hero's disagree on purpose, 30 against 1; the hero's value
    // must win for the monster it is fighting.
    s.floors[6].monsHp[1] = 30;
    run.build(s);
    EXPECT_EQ(run.e.yusha(1).monsVsFlg, 1);
    EXPECT_EQ(run.e.floor(6).mons[1].hp_now, 1);
  }
  {
    ExpeditionRun run;
    ExpeditionRecord s = oneBlowFromAKill();
    // The hero's record says it is fighting a monster the floor shows beaten. The floor wins: the
    // fight is dropped and the hero counts the monster as passed, so it cannot be beaten and paid
    // again.
    s.floors[6].monsStat[1] = 1;
    s.purse.kakutokuPoint = 0;
    run.build(s);
    EXPECT_EQ(run.e.yusha(1).monsVsFlg, 0);
    EXPECT_EQ(run.e.yusha(1).monsFlg[1], 1);
    EXPECT_FALSE(run.e.floor(6).mons[1].shown);
  }
}

}  // namespace
