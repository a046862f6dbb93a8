/*
 * Opens the encyclopedia popup from the castle footer and checks which rank buttons it shows, what
 * its detail panel holds, and how it replays the rank stories and the opening. Taps mostly go
 * through the harness by element path, and the effects are read back from the popup's clips, from
 * StoryPop and from the fixture's sound counts. Every test calls open() first, which passes the
 * banner and proves that the popup is up before anything in it is touched.
 */
#include <gtest/gtest.h>

#include "app/OP.h"
#include "castle/CastleFixture.h"
#include "castle/StoryPop.h"
#include "castle/ZukanPop.h"
#include "ui/StoryPageTurn.h"

namespace {

struct Zukan : CastleFixture {
  using CastleFixture::CastleFixture;
  ZukanPop& pop() { return *gs->zukanPop; }
  StoryPop& story() { return *gs->storyPop; }
  void open() {
    passBanner();
    ASSERT_TRUE(h.tap("fotter.zukan_btn"));
    ASSERT_TRUE(pop().isOpen());
  }
  bool shown(int i) { return pop().find("btn" + std::to_string(i))->visible; }
  bool locked(int i) { return pop().find("btn" + std::to_string(i) + ".lock")->visible; }
  // Ticks until the page turn stands on its last frame.
  void settleTurn() {
    ASSERT_TRUE(h.tickUntil([this] { return !story().loding->isPlaying(); }, 60));
  }
};

}  // namespace

TEST(ZukanPopRanks, ReachedRanksTheNextUnderALockAndNothingBeyond) {
  // What one castle rank should show. Rank 4 shows buttons 1 to 5 with the lock on 5; rank 9 shows
  // 1 to 9 with no lock, so button 10 stays hidden until rank 10 itself.
  struct Case {
    int rank;
    int shownUpTo;
    int lockedRank;  // 0: none
  };
  for (const Case k : {Case{1, 2, 2}, Case{9, 9, 0}, Case{10, 10, 0}, Case{4, 5, 5}}) {
    SCOPED_TRACE(k.rank);
    Zukan c({{"shiroRank", k.rank}});
    c.open();
    for (int i = 1; i <= 10; ++i) {
      EXPECT_EQ(c.shown(i), i <= k.shownUpTo) << i;
      if (c.shown(i)) {
        EXPECT_EQ(c.locked(i), i == k.lockedRank) << i;
      }
    }
    EXPECT_EQ(static_cast<platform::TextField*>(c.pop().find("btn3.label"))->text(), "ランク３");
    EXPECT_EQ(c.pop().find("btn7.siro")->asClip()->currentFrame(), 7);
    // The locked rank takes the tap silently.
    const int clicks = c.plays("ClickSound");
    // The handler is called directly, which also covers ranks 9 and 10, where the next number, 10
    // or 11, has no visible button.
    c.pop()._tap(k.rank + 1);
    EXPECT_EQ(c.plays("ClickSound"), clicks);
    EXPECT_FALSE(c.pop().shosai->visible);
  }
}

TEST(ZukanPopDetail, RankOneHasNoStoryAndAStoryReplaysWithoutTheCompletionSound) {
  Zukan c({{"shiroRank", 3}});
  c.open();
  ASSERT_TRUE(c.h.tap("zukanPop.btn1"));
  ASSERT_TRUE(c.pop().shosai->visible);
  EXPECT_EQ(c.pop().find("shosai.story_btn.mark")->asClip()->currentFrame(), 2);
  EXPECT_EQ(c.text("zukanPop.shosai.murabito_lv_t"), "LV5");
  const int clicks = c.plays("ClickSound");
  ASSERT_TRUE(c.h.tap("zukanPop.shosai.story_btn"));
  EXPECT_EQ(c.plays("ClickSound"), clicks);
  EXPECT_FALSE(c.story().isOpen());

  ASSERT_TRUE(c.h.tap("zukanPop.shosai.close_btn"));
  ASSERT_TRUE(c.h.tap("zukanPop.btn3"));
  EXPECT_EQ(c.text("zukanPop.shosai.rank_name"), "3");
  EXPECT_EQ(c.pop().find("shosai.siro")->asClip()->currentFrame(), 3);
  EXPECT_EQ(c.pop().find("shosai.haikei_mc")->asClip()->currentFrame(), 3);
  EXPECT_EQ(c.pop().find("shosai.shiro_name")->asClip()->currentFrame(), 3);
  EXPECT_EQ(c.text("zukanPop.shosai.murabito_lv_f"), "LV8");
  // The expected HP is read from the table at index 8, the level in the LV8 label above, so new
  // table values do not break the test.
  EXPECT_EQ(c.text("zukanPop.shosai.hp_name_f"), std::to_string(c.m().tables().murabitoHPArray[8]));
  EXPECT_EQ(c.pop().find("shosai.story_btn.mark")->asClip()->currentFrame(), 1);
  EXPECT_TRUE(c.pop().find("shosai.story_btn")->asClip()->isPlaying());

  ASSERT_TRUE(c.h.tap("zukanPop.shosai.story_btn"));
  StoryPop& s = c.story();
  ASSERT_TRUE(s.isOpen());
  EXPECT_EQ(c.text("storyPop.title"), "城ランク３になりました");
  EXPECT_EQ(s.bitmap1->image(), c.m().library().image("Shiro3-1"));
  EXPECT_TRUE(s.bitmap1->visible);
  EXPECT_FALSE(s.bitmap2->visible);
  // stat follows the page: 1 for the first picture, 2 for the second, 0 once the story is closed.
  EXPECT_EQ(s.stat, 1);
  // A tap while the page turns does nothing.
  ASSERT_TRUE(c.h.tap("storyPop"));
  EXPECT_EQ(s.stat, 1);
  c.settleTurn();
  EXPECT_EQ(s.loding->currentFrame(), StoryPageTurn::kEndFrame);
  ASSERT_TRUE(c.h.tap("storyPop"));
  EXPECT_EQ(s.bitmap2->image(), c.m().library().image("Shiro3-2"));
  c.h.tick(2);
  ASSERT_TRUE(c.h.tap("storyPop"));  // mid-turn: ignored
  c.settleTurn();
  // Still 2 after the turn has ended: the mid-turn tap was dropped and not queued, so it takes one
  // more tap to close the story.
  EXPECT_EQ(s.stat, 2);
  EXPECT_FALSE(s.bitmap1->visible);
  EXPECT_TRUE(s.bitmap2->visible);
  ASSERT_TRUE(c.h.tap("storyPop"));
  c.settleTurn();
  EXPECT_EQ(s.stat, 0);
  EXPECT_FALSE(s.isOpen());
  EXPECT_EQ(s.bitmap1->image(), nullptr);
  EXPECT_EQ(s.bitmap2->image(), nullptr);
  EXPECT_EQ(c.plays("KyokaOKSound"), 0);
  EXPECT_TRUE(c.pop().isOpen());  // back on the encyclopedia
}

TEST(ZukanPopOpening, ReplaysOverTheCastleAndAgainFromTheStart) {
  Zukan c;
  c.open();
  ASSERT_TRUE(c.h.tap("zukanPop.op_btn"));
  ASSERT_NE(c.gs->op, nullptr);
  OP* first = c.gs->op;
  EXPECT_EQ(c.gs->childAt(c.gs->numChildren() - 1), first);
  EXPECT_TRUE(first->visible);
  c.h.tick(10);
  first->_end();
  EXPECT_FALSE(first->visible);
  EXPECT_EQ(c.m().gameScene(), c.gs);  // the castle stays
  EXPECT_TRUE(c.pop().isOpen());
  // The second replay reuses the same OP object: _end() only hid it, and this handler makes it
  // visible again.
  c.gs->zukanPop->_op_btn();
  EXPECT_EQ(c.gs->op, first);
  EXPECT_TRUE(first->visible);
}
