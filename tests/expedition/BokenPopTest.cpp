/*
 * Drives the castle's expedition popup through taps on a seeded save and checks what it shows and
 * where it leads. A fixture opens the popup with the castle's own button, and the tests then read
 * clips and text fields by their path inside it. The data under test runs from the save's progress
 * and hero entries to the map markers, party slots and detail panel, then through the chosen level
 * to the scene switch. Each case builds its own fixture, so no progress or chosen level carries
 * over between them.
 */
#include <gtest/gtest.h>

#include <string>

#include "castle/CastleFixture.h"
#include "expedition/BokenPop.h"
#include "expedition/BokenScene.h"
#include "platform/display/TextField.h"

namespace {

// Builds one hero's saved entry. In the party test hero(5, 4, 2, 3) is villager 5 at level 4 with
// equipment 2 at rank 3, so its strength is murabitoHP(4) + soubiHP(2, 3); the villager number
// picks only the name there, not the HP.
nlohmann::json hero(int murabitoNo, int lv, int soubiNo, int rank) {
  return {
      {"murabitoNo", murabitoNo}, {"murabitoLv", lv}, {"soubiNo", soubiNo}, {"soubiRank", rank}};
}

struct BokenPopFixture : CastleFixture {
  using CastleFixture::CastleFixture;
  BokenPop& pop() { return *dynamic_cast<BokenPop*>(gs->bokenPop); }
  bool shown(const std::string& path) { return pop().find(path)->visible; }
  std::string popText(const std::string& path) {
    return dynamic_cast<platform::TextField*>(pop().find(path))->text();
  }
  // Opens the popup with the castle's expedition button.
  void open() {
    passBanner();
    ASSERT_TRUE(h.tap("fotter.boken_btn"));
    // ASSERT macros return from the function they stand in, so these helpers must be void, and a
    // failure here ends the helper but not the test that called it.
    ASSERT_TRUE(pop().isOpen());
  }
  void tapLevel(int n) { ASSERT_TRUE(h.tap("bokenPop.map.b" + std::to_string(n))); }
};

}  // namespace

TEST(BokenPopMarkers, ClearedOpenNextGoalAndLockFollowTheProgress) {
  struct Case {
    int now_stage, allClear;
    std::string cleared, open, goal;  // one character per level, '1' = shown
    std::string locked;               // '1' = the lock shown and the button greyed
  };
  // With now_stage 4, levels 1 to 3 are cleared, 4 is open and the goal, and 5 to 10 are locked.
  // At now_stage 10 only allClear tells whether the last level is beaten: it adds the tenth
  // cleared mark and removes the goal.
  for (const Case& c : {Case{1, 0, "0000000000", "1000000000", "1000000000", "0111111111"},
                        Case{4, 0, "1110000000", "1111000000", "0001000000", "0000111111"},
                        Case{10, 0, "1111111110", "1111111111", "0000000001", "0000000000"},
                        Case{10, 1, "1111111111", "1111111111", "0000000000", "0000000000"}}) {
    BokenPopFixture f({{"now_stage", c.now_stage}, {"allClear", c.allClear}});
    f.open();
    std::string cleared, open, goal, locked;
    for (int i = 1; i <= BokenPop::kLevels; ++i) {
      const std::string s = std::to_string(i);
      const auto* lock = f.pop().find("map.k" + s);
      const bool greyed = f.pop().find("map.b" + s)->colorTransform.redMultiplier < 1;
      // A lock without the greyed button, or the reverse, gives '?', which matches no expected
      // string, so the two can't drift apart unnoticed. A level that has no lock clip counts as
      // not locked.
      locked += lock && lock->visible && greyed     ? '1'
                : (lock && lock->visible) || greyed ? '?'
                                                    : '0';
      cleared += f.shown("map.h" + s) ? '1' : '0';
      open += f.shown("map.r" + s) ? '1' : '0';
      goal += f.shown("map.t" + s) ? '1' : '0';
    }
    SCOPED_TRACE("now_stage " + std::to_string(c.now_stage) + " allClear " +
                 std::to_string(c.allClear));
    EXPECT_EQ(cleared, c.cleared);
    EXPECT_EQ(open, c.open);
    EXPECT_EQ(goal, c.goal);
    EXPECT_EQ(locked, c.locked);
    // The next goal moves; every shown marker stands in front of its level.
    if (c.allClear == 0) {
      EXPECT_TRUE(f.pop().find("map.t" + std::to_string(c.now_stage))->asClip()->isPlaying());
    }
  }
}

TEST(BokenPopStart, RefusedWithoutAHeroAndForAClosedLevel) {
  {
    // Level 2 is open at now_stage 3, so the refusal below can come only from the empty party.
    BokenPopFixture f({{"now_stage", 3}, {"yushaNum", 0}});
    f.open();
    EXPECT_EQ(f.pop().daijin->visible, true);
    EXPECT_EQ(f.pop().find("daijin_msg")->asClip()->currentFrame(), 2);
    for (int n = 1; n <= BokenPop::kSlots; ++n)
      EXPECT_TRUE(f.shown("b" + std::to_string(n) + ".lock"));
    // A level can be chosen and confirmed, but the dimmed start only says no.
    f.tapLevel(2);
    EXPECT_EQ(f.pop().bokenStage, 2);
    EXPECT_TRUE(f.shown("select_pop"));
    // The count covers the fixture's whole run, so the check compares it before and after the tap.
    const int ng = f.plays("NGSound");
    ASSERT_TRUE(f.h.tap("bokenPop.select_pop.start_btn"));
    EXPECT_EQ(f.plays("NGSound"), ng + 1);
    EXPECT_FALSE(f.m().switching());
    // A tap on a slot without a hero shows nothing.
    ASSERT_TRUE(f.h.tap("bokenPop.b1"));
    EXPECT_FALSE(f.shown("kakunin"));
  }
  {
    // Here a hero is present and only level 1 is open, so the closed level is the one reason left
    // to refuse.
    BokenPopFixture f({{"now_stage", 1}, {"yushaNum", 1}}, {hero(3, 1, 1, 0)});
    f.open();
    const int clicks = f.plays("ClickSound");
    for (int n = 2; n <= BokenPop::kLevels; ++n) f.tapLevel(n);
    EXPECT_EQ(f.pop().bokenStage, 0);
    EXPECT_FALSE(f.shown("select_pop"));
    EXPECT_EQ(f.plays("ClickSound"), clicks);
    // A level above the newest one that reaches the start button is refused too.
    f.tapLevel(1);
    // The map never sets a closed level, as the taps above show, so the field is written directly
    // to reach the start button's own check.
    f.pop().bokenStage = 2;
    const int ng = f.plays("NGSound");
    f.pop()._start_btn();
    EXPECT_EQ(f.plays("NGSound"), ng + 1);
    EXPECT_FALSE(f.m().switching());
  }
}

TEST(BokenPopStart, NgThenAnotherLevelSetsOutForTheLastOneChosen) {
  // At now_stage 5 both levels 4 and 2 are open, so either could be set out for.
  BokenPopFixture f({{"now_stage", 5}, {"yushaNum", 1}}, {hero(3, 1, 1, 0)});
  f.open();
  f.tapLevel(4);
  EXPECT_EQ(f.popText("select_pop.stage_mc.stage_name1"), "LV4.");
  EXPECT_EQ(f.popText("select_pop.stage_mc.stage_name2"), f.m().tables().stageName(4));
  EXPECT_EQ(f.pop().find("select_pop.stage_mc.mark")->asClip()->currentFrame(), 4);
  ASSERT_TRUE(f.h.tap("bokenPop.select_pop.ng_btn"));
  EXPECT_FALSE(f.shown("select_pop"));
  // Declining hides the confirmation but keeps the choice, so the next tap has to overwrite the 4.
  EXPECT_EQ(f.pop().bokenStage, 4);
  f.tapLevel(2);
  ASSERT_TRUE(f.h.tap("bokenPop.select_pop.start_btn"));
  EXPECT_TRUE(f.m().switching());
  EXPECT_EQ(f.m().switcher().targetKind(), Scene::kBoken);
  // The tap only begins the switch; the expedition scene is read once it has settled.
  ASSERT_TRUE(f.h.settle());
  EXPECT_EQ(f.m().bokenScene()->model().level(), 2);
}

TEST(BokenPopParty, SlotsAndDetailShowTheHerosStrength) {
  // Two heroes fill slots 1 and 2, leaving slot 3 as the first locked one.
  BokenPopFixture f({{"yushaNum", 2}}, {hero(3, 1, 1, 0), hero(5, 4, 2, 3)});
  f.open();
  const Main& m = f.m();
  EXPECT_EQ(f.popText("b1.hp_name"),
            std::to_string(m.tables().murabitoHP(1) + m.tables().soubiHP(1, 0)));
  EXPECT_EQ(f.popText("b1.name_mc"), m.tables().murabitoLetter(3));
  EXPECT_EQ(f.popText("b2.lv_mc"), "4");
  EXPECT_FALSE(f.shown("b1.lock"));
  EXPECT_FALSE(f.shown("b2.lock"));
  EXPECT_TRUE(f.shown("b3.lock"));
  EXPECT_EQ(f.pop().find("daijin_msg")->asClip()->currentFrame(), 1);
  EXPECT_NE(f.pop().bitmapMurabitoArr[1]->image(), nullptr);

  ASSERT_TRUE(f.h.tap("bokenPop.b2"));
  ASSERT_TRUE(f.shown("kakunin"));
  EXPECT_EQ(f.popText("kakunin.murabito_name"), "村人" + m.tables().murabitoLetter2(5));
  EXPECT_EQ(f.popText("kakunin.yusha_name"), "勇者" + m.tables().murabitoLetter2(5));
  EXPECT_EQ(f.popText("kakunin.hp_name_murabito"), std::to_string(m.tables().murabitoHP(4)));
  EXPECT_EQ(f.popText("kakunin.hp_name_soubi"), std::to_string(m.tables().soubiHP(2, 3)));
  // The total must equal the two parts shown above it, the villager's HP and the equipment's.
  EXPECT_EQ(f.popText("kakunin.hp_name_kei"),
            std::to_string(m.tables().murabitoHP(4) + m.tables().soubiHP(2, 3)));
  EXPECT_EQ(f.popText("kakunin.soubi_name"), m.tables().soubiName(2));
  ASSERT_TRUE(f.h.tap("bokenPop.kakunin.ok_btn"));
  EXPECT_FALSE(f.shown("kakunin"));

  ASSERT_TRUE(f.h.tap("bokenPop.close_btn"));
  EXPECT_FALSE(f.pop().isOpen());
  // Closing also parks the popup far to the left of the stage.
  EXPECT_EQ(f.pop().x, -3000);
}
