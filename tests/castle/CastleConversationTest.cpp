#include <gtest/gtest.h>

#include "castle/CastleFixture.h"
#include "castle/ShojiSoubiPop.h"
#include "castle/SoubiPop.h"

namespace {

std::string letter2(Main& m, int murabitoNo) {
  return m.tables().alphaArray2[murabitoNo];
}

}  // namespace

TEST(CastleConversation, EachMessageComesTenTicksAfterItsStepAndTapsMoveTheStates) {
  CastleFixture c;
  Main& m = c.m();
  c.passBanner();
  ASSERT_TRUE(c.h.tickUntil([&] { return c.gs->stat == 1; }, 1000));
  EXPECT_EQ(c.mura().stat, 2);
  EXPECT_EQ(c.mura().y, c.gs->target->y);  // stops exactly at the marker
  const std::string villager = "村人" + letter2(m, c.mura().murabitoNo);

  // State 1: the king's greeting.
  const int talk0 = c.plays("HanasuSound");
  c.h.tick(9);
  EXPECT_FALSE(c.gs->msg_mc->visible);
  EXPECT_FALSE(c.gs->tw_btn->visible);
  c.h.tick();
  EXPECT_TRUE(c.gs->msg_mc->visible);
  EXPECT_EQ(c.plays("HanasuSound"), talk0 + 1);
  EXPECT_NE(c.msgText().find(villager), std::string::npos) << c.msgText();
  EXPECT_EQ(c.msgText().find("AAAAAA"), std::string::npos);
  EXPECT_TRUE(c.gs->osama->isPlaying());
  c.h.tick();
  EXPECT_TRUE(c.gs->tw_btn->visible);  // follows the box on the next tick

  // The tap opens the equip popup at page 1; the state stays 1.
  ASSERT_TRUE(c.h.tap("msg_mc"));
  EXPECT_TRUE(c.gs->soubiPop->isOpen());
  EXPECT_EQ(c.gs->soubiPop->page, 1);
  EXPECT_EQ(c.gs->stat, 1);
  ASSERT_TRUE(c.h.tap("soubiPop.list1"));
  ASSERT_TRUE(c.h.tap("soubiPop.kakunin.ok_btn"));
  EXPECT_FALSE(c.gs->soubiPop->isOpen());

  // State 2: the handover.
  EXPECT_EQ(c.gs->stat, 2);
  EXPECT_FALSE(c.gs->msg_mc->visible);
  c.h.tick(9);
  EXPECT_FALSE(c.gs->msg_mc->visible);
  EXPECT_FALSE(c.gs->soubi_mc->visible);
  c.h.tick();
  EXPECT_TRUE(c.gs->soubi_mc->visible);
  EXPECT_NE(c.msgText().find(m.tables().soubiNameArray[1]), std::string::npos) << c.msgText();
  EXPECT_NE(c.msgText().find(villager), std::string::npos);

  // State 3: the king's line on the piece.
  ASSERT_TRUE(c.h.tap("msg_mc"));
  EXPECT_EQ(c.gs->stat, 3);
  EXPECT_FALSE(c.gs->msg_mc->visible);
  c.h.tick(9);
  EXPECT_FALSE(c.gs->msg_mc->visible);
  c.h.tick();
  platform::TextField line;
  line.setHtmlText(m.tables().soubiMsgArray[1]);
  EXPECT_EQ(c.msgText(), line.text());

  // State 5: the villager puts it on, then the minister names the hero.
  ASSERT_TRUE(c.h.tap("msg_mc"));
  EXPECT_EQ(c.gs->stat, 5);
  EXPECT_FALSE(c.gs->soubi_mc->visible);
  EXPECT_EQ(c.mura().stat, 3);
  c.h.tick(15);
  EXPECT_EQ(c.mura().stat, 4);
  EXPECT_EQ(c.plays("SoubiSound"), 1);
  EXPECT_EQ(c.gs->fotter->find("boken_num_mc")->asClip()->currentFrame(), 2);
  c.h.tick(9);
  EXPECT_FALSE(c.gs->msg_mc->visible);
  c.h.tick();
  EXPECT_TRUE(c.gs->msg_mc->visible);
  EXPECT_NE(c.msgText().find("勇者" + letter2(m, c.mura().murabitoNo)), std::string::npos);
  EXPECT_TRUE(c.gs->daijin->isPlaying());

  // Back to 0: the hero walks away and the next villager comes.
  ASSERT_TRUE(c.h.tap("msg_mc"));
  EXPECT_EQ(c.gs->stat, 0);
  EXPECT_EQ(c.mura().stat, 5);
  const double y = c.mura().y;
  c.h.tick();
  EXPECT_EQ(c.mura().y, y + 3);
  ASSERT_TRUE(c.h.tickUntil([&] { return c.mura().stat == 1; }, 400));
  EXPECT_EQ(c.mura().y, c.gs->target2->y);
  c.h.tick(60);
  EXPECT_FALSE(c.gs->msg_mc->visible);  // one hero: no party-full message
}

TEST(CastleConversation, AnOpenPopupFreezesTheCountAndTheVillager) {
  CastleFixture c;
  c.passBanner();
  c.h.tick(20);
  ASSERT_EQ(c.mura().stat, 1);  // walking up
  ASSERT_TRUE(c.h.tap("shoji_soubi_btn"));
  ASSERT_TRUE(c.gs->shojiSoubiPop->isOpen());
  const double y = c.mura().y;
  const int cnt = c.gs->statCnt;
  c.h.tick(50);
  EXPECT_EQ(c.mura().y, y);
  EXPECT_EQ(c.gs->statCnt, cnt);
  ASSERT_TRUE(c.h.tap("shojiSoubiPop.close_btn"));
  c.h.tick();
  EXPECT_EQ(c.mura().y, y - 3);

  // With the greeting half-way: closing the equip popup resumes the count.
  ASSERT_TRUE(c.h.tickUntil([&] { return c.gs->stat == 1; }, 1000));
  c.h.tick(4);
  ASSERT_TRUE(c.h.tap("shoji_soubi_btn"));
  c.h.tick(30);
  EXPECT_EQ(c.gs->statCnt, 4);
  ASSERT_TRUE(c.h.tap("shojiSoubiPop.close_btn"));
  c.h.tick(5);
  EXPECT_FALSE(c.gs->msg_mc->visible);
  c.h.tick();
  EXPECT_TRUE(c.gs->msg_mc->visible);

  // Closing the equip popup without a choice leaves the greeting up.
  ASSERT_TRUE(c.h.tap("msg_mc"));
  ASSERT_TRUE(c.h.tap("soubiPop.close_btn"));
  c.h.tick(30);
  EXPECT_EQ(c.gs->stat, 1);
  EXPECT_TRUE(c.gs->msg_mc->visible);
  ASSERT_TRUE(c.h.tap("msg_mc"));
  EXPECT_TRUE(c.gs->soubiPop->isOpen());
}

TEST(CastleConversation, FullPartyGetsTheSetOutMessage36RunningTicksAfterTheBanner) {
  std::vector<nlohmann::json> heroes;
  for (int n = 1; n <= 4; ++n) {
    heroes.push_back({{"murabitoNo", n}, {"soubiNo", 1}, {"soubiRank", 0}, {"murabitoLv", 1}});
  }
  CastleFixture c({{"yushaNum", 4}}, heroes);
  EXPECT_FALSE(c.mura().visible);
  EXPECT_EQ(c.gs->fotter->find("boken_num_mc")->asClip()->currentFrame(), 5);
  c.passBanner();
  c.h.tick(35);
  EXPECT_FALSE(c.gs->msg_mc->visible);
  EXPECT_EQ(c.gs->stat, 0);
  c.h.tick();
  EXPECT_EQ(c.gs->stat, 6);
  EXPECT_TRUE(c.gs->msg_mc->visible);
  EXPECT_TRUE(c.gs->daijin->isPlaying());
  EXPECT_EQ(c.msgText().find("AAAAAA"), std::string::npos);
  // Without the expedition setup in the castle the tap only clicks.
  const int clicks = c.plays("ClickSound");
  ASSERT_TRUE(c.h.tap("msg_mc"));
  EXPECT_EQ(c.plays("ClickSound"), clicks + 1);
  c.h.tick(100);
  EXPECT_EQ(c.gs->stat, 6);
  EXPECT_TRUE(c.gs->msg_mc->visible);
  EXPECT_FALSE(c.mura().visible);
}
