#include <gtest/gtest.h>

#include <algorithm>

#include "castle/CastleFixture.h"
#include "castle/KyokaPop.h"
#include "castle/ShopPop.h"
#include "castle/StoryPop.h"

namespace {

struct Kyoka : CastleFixture {
  using CastleFixture::CastleFixture;
  KyokaPop& pop() { return *gs->kyokaPop; }
  // A failed ASSERT here only returns from this helper; the calling test carries on.
  void open() {
    passBanner();
    ASSERT_TRUE(h.tap("fotter.kyoka_btn"));
    ASSERT_TRUE(pop().isOpen());
  }
  // A dimmed button is darkened by its colour multiplier but stays visible, so visibility and
  // dimming are checked separately.
  bool dimmed() { return pop().find("ok_btn")->colorTransform.redMultiplier < 1; }
};

}  // namespace

TEST(KyokaPopOpen, PriceGoldAndTheHighestRank) {
  struct Case {
    int rank, gold;
    std::string money;
    bool ok, dim, fusoku, max;
  };
  const std::vector<Case> cases = {
      {1, 4800, "4800 G", true, false, false, false},
      {1, 4799, "4800 G", true, true, true, false},
      {9, 900000, "900000 G", true, false, false, false},
      {10, 999999, "---- G", false, false, false, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.rank << " " << k.gold);
    Kyoka c({{"shiroRank", k.rank}, {"point", k.gold}});
    c.open();
    EXPECT_EQ(c.text("kyokaPop.money"), k.money);
    EXPECT_EQ(c.pop().find("ok_btn")->visible, k.ok);
    EXPECT_EQ(c.dimmed(), k.dim);
    EXPECT_EQ(c.pop().find("fusoku_mc")->visible, k.fusoku);
    EXPECT_EQ(c.pop().find("max_mc")->visible, k.max);
    EXPECT_EQ(c.text("kyokaPop.rank_name"), std::to_string(k.rank));
    EXPECT_EQ(c.pop().find("siro")->asClip()->currentFrame(), k.rank);
    const auto lv = GameScene::getMurabitoLvFT(k.rank);
    EXPECT_EQ(c.text("kyokaPop.murabito_lv_f"), "LV" + std::to_string(lv.from));
    EXPECT_EQ(c.text("kyokaPop.hp_name_t"), std::to_string(c.m().tables().murabitoHPArray[lv.to]));
    // The header copy shows the gold without the stones.
    EXPECT_TRUE(c.gs->header_dummy->visible);
    EXPECT_FALSE(c.gs->header_dummy->find("ishi1_txt")->visible);
  }
}

TEST(KyokaPopPay, OneGoldShortAndTheHighestRankAreRefused) {
  for (const auto& [rank, gold] : {std::pair{1, 4799}, std::pair{10, 999999}}) {
    SCOPED_TRACE(rank);
    Kyoka c({{"shiroRank", rank}, {"point", gold}});
    c.open();
    const int ng = c.plays("NGSound");
    c.pop()._ok_btn();  // at rank 10 the button is hidden: the handler refuses too
    EXPECT_EQ(c.plays("NGSound"), ng + 1);
    EXPECT_EQ(c.m().state().save().getInt("shiroRank"), rank);
    EXPECT_EQ(c.m().state().save().getInt("point"), gold);
    EXPECT_EQ(c.gs->kyokaChuFlg, 0);
    EXPECT_FALSE(c.gs->kyokaChu->visible);
  }
}

TEST(KyokaPopPay, ExactPriceBuildsRankTwoHoldsFrameTenFiveTicksAndShowsTheCompletePopup) {
  Kyoka c({{"shiroRank", 1}, {"point", 4800}});
  c.open();
  ASSERT_TRUE(c.h.tap("kyokaPop.ok_btn"));
  // Paid and written at once, before the construction has shown anything.
  platform::Store disk("zemo", c.h.dataDir());
  EXPECT_EQ(disk.getInt("point"), 0);
  EXPECT_EQ(disk.getInt("shiroRank"), 2);
  EXPECT_EQ(c.gs->kyokaChuFlg, 1);
  EXPECT_TRUE(c.gs->kyokaChu->visible);
  EXPECT_EQ(c.text("header.point_txt"), "0 G");
  EXPECT_EQ(c.text("header.rank_txt"), "1");  // the old rank until frame 10
  EXPECT_EQ(c.gs->siro_haikei->currentFrame(), 1);

  // While the construction runs its OK is ignored, without a sound.
  const int sounds = c.plays("ClickSound") + c.plays("NGSound");
  ASSERT_TRUE(c.h.tap("kyokaPop.ok_btn"));
  EXPECT_EQ(c.m().state().save().getInt("shiroRank"), 2);
  EXPECT_EQ(c.m().state().save().getInt("point"), 0);
  EXPECT_EQ(c.plays("ClickSound") + c.plays("NGSound"), sounds);

  std::vector<int> frames;
  for (int t = 0; t < 40; ++t) {
    c.h.tick();
    frames.push_back(c.gs->kyokaChu->visible ? c.gs->kyokaChu->currentFrame() : 0);
    if (frames.back() == KyokaPop::kChangeFrame && c.gs->kyokaChuFlg == 2) {
      EXPECT_FALSE(c.pop().isOpen());
    }
  }
  EXPECT_EQ(std::count(frames.begin(), frames.end(), KyokaPop::kChangeFrame), KyokaPop::kHoldTicks);
  EXPECT_EQ(frames.back(), 0);  // played on to its end and hid itself
  EXPECT_EQ(c.gs->kyokaChuFlg, 0);
  EXPECT_EQ(c.gs->kyokaChuCnt, KyokaPop::kHoldTicks);

  // The new rank on the header and the backdrop, whose buttons answer.
  EXPECT_EQ(c.text("header.rank_txt"), "2");
  EXPECT_EQ(c.gs->find("header.shiro_name")->asClip()->currentFrame(), 2);
  EXPECT_EQ(c.gs->siro_haikei->currentFrame(), 2);
  ASSERT_TRUE(c.gs->kyokaOKPop->visible);
  EXPECT_EQ(c.gs->kyokaOKPop->find("siro_mae")->asClip()->currentFrame(), 1);
  EXPECT_EQ(c.gs->kyokaOKPop->find("siro_ima")->asClip()->currentFrame(), 2);
  EXPECT_EQ(c.text("kyokaOKPop.murabito_lv_f"), "LV4");
  EXPECT_EQ(c.text("kyokaOKPop.murabito_lv_t"), "LV10");
  EXPECT_EQ(c.text("kyokaOKPop.hp_name_f"), std::to_string(c.m().tables().murabitoHPArray[4]));
  EXPECT_EQ(c.text("kyokaOKPop.hp_name_t"), std::to_string(c.m().tables().murabitoHPArray[10]));
  // The new rank's story lies above it; its end sounds the completion.
  ASSERT_TRUE(c.gs->storyPop->isOpen());
  EXPECT_EQ(c.gs->storyPop->shiroRank, 2);
  for (int page = 0; page < 2; ++page) {
    c.h.tick(30);
    ASSERT_TRUE(c.h.tap("storyPop"));
  }
  c.h.tick(30);
  EXPECT_FALSE(c.gs->storyPop->isOpen());
  EXPECT_EQ(c.plays("KyokaOKSound"), 1);
  ASSERT_TRUE(c.h.tap("kyokaOKPop.ok_btn"));
  EXPECT_FALSE(c.gs->kyokaOKPop->visible);
  ASSERT_TRUE(c.h.tap("siro_haikei.look2.shop_btn"));
  EXPECT_TRUE(c.gs->shopPop->isOpen());
}

// Only the OK is held back during the construction: the popup closes with its
// close button, the castle's buttons answer, and the construction still
// brings the new rank, the complete popup and the story.
TEST(KyokaPopPay, TheCastleAnswersDuringTheConstruction) {
  Kyoka c({{"shiroRank", 1}, {"point", 4800}});
  c.open();
  ASSERT_TRUE(c.h.tap("kyokaPop.ok_btn"));
  ASSERT_EQ(c.gs->kyokaChuFlg, 1);
  const int clicks = c.plays("ClickSound");
  ASSERT_TRUE(c.h.tap("kyokaPop.close_btn"));
  EXPECT_FALSE(c.pop().isOpen());
  EXPECT_EQ(c.plays("ClickSound"), clicks + 1);
  ASSERT_TRUE(c.h.tap("fotter.kyoka_btn"));
  EXPECT_TRUE(c.pop().isOpen());
  ASSERT_TRUE(c.h.tap("kyokaPop.close_btn"));
  ASSERT_TRUE(c.h.tap("siro_haikei.look1.shop_btn"));
  EXPECT_TRUE(c.gs->shopPop->isOpen());
  ASSERT_TRUE(c.h.tickUntil([&] { return c.gs->kyokaChuFlg == 0; }, 60));
  EXPECT_EQ(c.text("header.rank_txt"), "2");
  EXPECT_TRUE(c.gs->kyokaOKPop->visible);
  EXPECT_TRUE(c.gs->storyPop->isOpen());
  // The shop keeps its header copy.
  EXPECT_TRUE(c.gs->header_dummy->visible);
}
