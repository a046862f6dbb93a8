/*
 * Plays the shop popup through its four actions: paging, buying with gold, ranking a design up
 * with stones and unlocking a new design. A test seeds a save, opens the shop by taps, acts, and
 * compares labels, panels, sound counts and saved numbers. Expected prices and costs come from the
 * game's own tables, so new balance data need not change them. The live save and the disk are
 * checked apart, because a purchase is on disk after the next tick, while a rank-up or an unlock
 * stays in memory until a later write.
 */
#include <gtest/gtest.h>

#include "castle/CastleFixture.h"
#include "castle/ShopPop.h"

namespace {

struct Shop : CastleFixture {
  using CastleFixture::CastleFixture;
  // The scene holds the popup under another type, so the cast is needed to reach the shop's own
  // members.
  ShopPop& pop() { return *dynamic_cast<ShopPop*>(gs->shopPop); }
  // A path that does not exist counts as not shown, so a false result alone does not prove that
  // the element is there.
  bool shown(const std::string& path) {
    auto* e = pop().find(path);
    return e && e->visible;
  }
  int frameOf(const std::string& path) { return pop().find(path)->asClip()->currentFrame(); }
  // Opens the shop from the castle backdrop, as the player does.
  void open() {
    passBanner();
    ASSERT_TRUE(h.tap("siro_haikei.look1.shop_btn"));
    ASSERT_TRUE(pop().isOpen());
  }
  // The first index is the design and the second its rank, so price(2, 3) is the price of design 2
  // at rank 3.
  int price(int n, int r) { return m().tables().soubiMoneyArray[n][r]; }
  // The rank index is the rank being reached: row 0 holds the cost of the unlock and row 1 that of
  // going from rank 0 to 1. The last index runs from 1 to 3 and matches the saved stones ishi1 to
  // ishi3.
  int cost(int n, int r, int k) { return m().tables().soubiIshiArray[n][r][k]; }
  // Builds a new Store on each call. Call it again after a write instead of keeping an old result,
  // as the unlock test does.
  platform::Store disk() { return platform::Store("zemo", h.dataDir()); }
};

// Gives the wanted number of identical entries, each design 1 at rank 0, for tests where only the
// length of the owned list matters.
std::vector<std::pair<int, int>> pieces(int count) {
  return std::vector<std::pair<int, int>>(static_cast<size_t>(count), {1, 0});
}

}  // namespace

TEST(ShopPopPage, NewGameShowsTwoForSaleOneToUnlockAndThreeLocked) {
  Shop c;
  c.open();
  EXPECT_EQ(c.text("shopPop.num_txt"), "4/20");
  EXPECT_FALSE(c.shown("motenai"));
  EXPECT_EQ(c.text("shopPop.page_txt"), "1 / 5");
  EXPECT_FALSE(c.shown("mae"));
  EXPECT_TRUE(c.shown("tugi"));
  // On page 1 the button number is also the design number. The state of a slot is read from which
  // child shows: money_txt for sale, kaiho_mc to unlock, lock_mc locked.
  for (int n : {1, 2}) {
    const std::string s = "btn" + std::to_string(n);
    EXPECT_EQ(c.text("shopPop." + s + ".money_txt"), std::to_string(c.price(n, 0)) + " G");
    EXPECT_TRUE(c.shown(s + ".money_txt"));
    EXPECT_FALSE(c.shown(s + ".kaiho_mc"));
    EXPECT_FALSE(c.shown(s + ".lock_mc"));
  }
  EXPECT_TRUE(c.shown("btn3.kaiho_mc"));
  EXPECT_TRUE(c.shown("btn3.soubi_box"));
  EXPECT_FALSE(c.shown("btn3.money_txt"));
  EXPECT_FALSE(c.shown("btn3.lock_mc"));
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(c.text("shopPop.btn3.kaiho_mc.ishi_txt" + std::to_string(k)),
              std::to_string(c.cost(3, 0, k)) + " コ");
    // The same stone clip is used three times and its frame picks the kind, so frame k has to
    // stand beside cost k.
    EXPECT_EQ(c.frameOf("btn3.kaiho_mc.ishi" + std::to_string(k)), k);
  }
  for (int n : {4, 5, 6}) {
    const std::string s = "btn" + std::to_string(n);
    EXPECT_TRUE(c.shown(s + ".lock_mc"));
    EXPECT_FALSE(c.shown(s + ".soubi_box"));
    EXPECT_FALSE(c.shown(s + ".kaiho_mc"));
  }
  // A locked slot takes the tap silently; the last page hides next.
  const int clicks = c.plays("ClickSound");
  ASSERT_TRUE(c.h.tap("shopPop.btn4"));
  EXPECT_EQ(c.plays("ClickSound"), clicks);
  EXPECT_FALSE(c.pop().shosai->visible || c.pop().kaiho->visible);
  // Four taps lead from page 1 to page 5, the last one, where only the way back is left.
  for (int p = 2; p <= 5; ++p) ASSERT_TRUE(c.h.tap("shopPop.tugi"));
  EXPECT_EQ(c.pop().page, 5);
  EXPECT_FALSE(c.shown("tugi"));
  EXPECT_TRUE(c.shown("mae"));
}

TEST(ShopPopBuy, PriceEqualToGoldIsAcceptedAndOneShortIsRefused) {
  struct Case {
    int gold;
    bool bought;
  };
  // The gold is an offset from the price: 0 gives exactly the price, -1 one less.
  for (const Case k : {Case{0, true}, Case{-1, false}}) {
    SCOPED_TRACE(k.gold);
    // A first fixture serves only to read the price, since the save of the real one has to be
    // seeded with it before it is built.
    Shop probe;
    const int cost = probe.price(2, 0);
    Shop c({{"point", cost + k.gold}});
    c.open();
    ASSERT_TRUE(c.h.tap("shopPop.btn2"));
    ASSERT_TRUE(c.pop().shosai->visible);
    // The sign for too little gold is already up when the detail opens, before the buy button is
    // tapped.
    EXPECT_EQ(c.shown("shosai.fusoku_mc"), !k.bought);
    const int ng = c.plays("NGSound");
    ASSERT_TRUE(c.h.tap("shopPop.shosai.ok_btn"));
    EXPECT_EQ(c.plays("NGSound"), ng + (k.bought ? 0 : 1));
    EXPECT_EQ(c.plays("PaySound"), k.bought ? 1 : 0);
    // A purchase reaches the disk with the tick: gold, count and the owned list.
    c.h.tick();
    auto d = c.disk();
    EXPECT_EQ(d.getInt("point"), k.bought ? 0 : cost - 1);
    EXPECT_EQ(d.getInt("soubi_pay_num2"), k.bought ? 1 : 0);
    // A bought piece goes to the front of the list, so entry 1 becomes design 2. After a refusal
    // it is still design 1 from the starting pieces.
    EXPECT_EQ(SaveData::shojiSoubiAt(d, 1).soubiNo, k.bought ? 2 : 1);
    EXPECT_EQ(c.text("header_dummy.point_txt"), (k.bought ? "0" : std::to_string(cost - 1)) + " G");
    EXPECT_EQ(c.text("shopPop.num_txt"), k.bought ? "5/20" : "4/20");
  }
}

TEST(ShopPopBuy, NineteenOwnedBuysTheTwentiethThenTheFullListRefuses) {
  // Gold is far more than enough, so the refusal at the end can only come from the full list.
  Shop c({{"point", 999999}, {"shojiSoubi", CastleFixture::owned(pieces(19))}});
  c.open();
  EXPECT_FALSE(c.shown("motenai"));
  ASSERT_TRUE(c.h.tap("shopPop.btn1"));
  ASSERT_TRUE(c.h.tap("shopPop.shosai.ok_btn"));
  EXPECT_EQ(c.gs->getSoubiShojiNum(), 20);
  EXPECT_TRUE(c.shown("motenai"));
  EXPECT_EQ(c.text("shopPop.num_txt"), "20/20");
  // The animation has to end before the next tap. While it plays, a tap on the buy button is
  // ignored without a sound, and the refusal below would not be heard.
  c.h.tick(20);  // the purchase animation ends
  EXPECT_FALSE(c.pop().coin_mc->visible);
  const int ng = c.plays("NGSound");
  ASSERT_TRUE(c.h.tap("shopPop.shosai.ok_btn"));
  EXPECT_EQ(c.plays("NGSound"), ng + 1);
  // One purchase counted and one price paid: the refused tap changed neither.
  EXPECT_EQ(c.m().state().save().getInt("soubi_pay_num1"), 1);
  EXPECT_EQ(c.m().state().save().getInt("point"), 999999 - c.price(1, 0));
}

TEST(ShopPopBuy, PieceKeepsItsRankTapsDuringTheAnimationAreIgnoredAndTheCountIsFullWidth) {
  // Design 2 starts at rank 3 with gold and stones to spare, so the same detail panel can both buy
  // it and rank it up.
  Shop c({{"point", 999999},
          {"ishi1", 99999},
          {"ishi2", 99999},
          {"ishi3", 99999},
          {"soubi_rank2", 3}});
  c.open();
  ASSERT_TRUE(c.h.tap("shopPop.btn2"));
  EXPECT_EQ(c.text("shopPop.shosai.motteru_txt"), "０コもってる");
  ASSERT_TRUE(c.h.tap("shopPop.shosai.ok_btn"));
  ASSERT_TRUE(c.pop().coin_mc->visible);
  ASSERT_TRUE(c.h.tap("shopPop.shosai.ok_btn"));  // still playing: ignored, no sound
  EXPECT_EQ(c.m().state().save().getInt("soubi_pay_num2"), 1);
  EXPECT_EQ(c.plays("PaySound"), 1);
  c.h.tick(20);
  ASSERT_TRUE(c.h.tap("shopPop.shosai.ok_btn"));
  EXPECT_EQ(c.text("shopPop.shosai.motteru_txt"), "２コもってる");
  // The entry stores design and rank together, here design 2 at rank 3, the rank the design had
  // when the piece was bought.
  EXPECT_EQ(SaveData::shojiSoubiAt(c.m().state().save(), 1), (SaveData::ShojiSoubi{2, 3}));

  ASSERT_TRUE(c.h.tap("shopPop.shosai.ok_btn2"));
  EXPECT_EQ(c.m().state().save().getInt("soubi_rank2"), 4);
  // Both purchases sit in entries 1 and 2 and stay at rank 3, although the design itself is now at
  // 4. A rank-up must not touch pieces already owned.
  EXPECT_EQ(SaveData::shojiSoubiAt(c.m().state().save(), 1), (SaveData::ShojiSoubi{2, 3}));
  EXPECT_EQ(SaveData::shojiSoubiAt(c.m().state().save(), 2), (SaveData::ShojiSoubi{2, 3}));
  // The result shows before and after; the detail under it is at the new rank.
  ASSERT_TRUE(c.pop().rankup->visible);
  EXPECT_EQ(c.text("shopPop.rankup._in_mae.rank_txt"), "3");
  EXPECT_EQ(c.text("shopPop.rankup._in_ima.rank_txt"), "4");
  EXPECT_EQ(c.text("shopPop.rankup.money_name_mae"), std::to_string(c.price(2, 3)) + " G");
  EXPECT_EQ(c.text("shopPop.rankup.money_name_ima"), std::to_string(c.price(2, 4)) + " G");
  EXPECT_EQ(c.text("shopPop.shosai.money_txt"), std::to_string(c.price(2, 4)) + " G");
  EXPECT_EQ(c.plays("RankUpSound"), 1);
  ASSERT_TRUE(c.h.tap("shopPop.rankup.close_btn"));
  // The slot on the page behind the panels has to be refreshed too, not just the detail.
  EXPECT_EQ(c.text("shopPop.btn2.soubi_box.rank_txt"), "4");
}

TEST(ShopPopRankUp, StonesEqualToTheCostAreEnoughAndOneShortPaysNothing) {
  Shop probe;
  const int b = probe.cost(2, 1, 1), s = probe.cost(2, 1, 2), g = probe.cost(2, 1, 3);
  // If all three costs were 0 there would be nothing to be short of, and the test would prove
  // nothing.
  ASSERT_GT(b + s + g, 0);
  struct Case {
    int bronze, silver, gold;
    bool ok;
  };
  // The first row holds the exact cost, and each later one lacks a single stone of one kind. A
  // cost of 0 cannot be undercut, so such a row repeats the exact cost and expects success: with s
  // at 0 the third row is b, 0, g and true.
  for (const Case k :
       {Case{b, s, g, true}, Case{b > 0 ? b - 1 : b, s, g, b == 0},
        Case{b, s > 0 ? s - 1 : s, g, s == 0}, Case{b, s, g > 0 ? g - 1 : g, g == 0}}) {
    SCOPED_TRACE(testing::Message() << k.bronze << "/" << k.silver << "/" << k.gold);
    Shop c({{"ishi1", k.bronze}, {"ishi2", k.silver}, {"ishi3", k.gold}});
    c.open();
    ASSERT_TRUE(c.h.tap("shopPop.btn2"));
    for (int i = 1; i <= 3; ++i) {
      const int held = i == 1 ? k.bronze : i == 2 ? k.silver : k.gold;
      // Each stone is marked on its own: frame 2 when the cost is above what is held, frame 1
      // otherwise, so an equal amount counts as enough.
      EXPECT_EQ(c.frameOf("shosai.mark" + std::to_string(i)), c.cost(2, 1, i) > held ? 2 : 1);
    }
    const int ng = c.plays("NGSound");
    ASSERT_TRUE(c.h.tap("shopPop.shosai.ok_btn2"));
    EXPECT_EQ(c.plays("NGSound"), ng + (k.ok ? 0 : 1));
    EXPECT_EQ(c.m().state().save().getInt("soubi_rank2"), k.ok ? 1 : 0);
    // A success uses up the exact amount and leaves 0. A refusal takes nothing, not even from the
    // kinds that were sufficient.
    EXPECT_EQ(c.m().state().save().getInt("ishi1"), k.ok ? 0 : k.bronze);
    EXPECT_EQ(c.m().state().save().getInt("ishi3"), k.ok ? 0 : k.gold);
    // A rank-up is not written at once.
    EXPECT_EQ(c.disk().getInt("soubi_rank2"), 0);
  }
}

TEST(ShopPopRankUp, DesignOneNeverRanksUpAndRankSixtyShowsTheHighestSign) {
  Shop c({{"ishi1", 999999}, {"ishi2", 999999}, {"ishi3", 999999}, {"soubi_rank2", 60}});
  c.open();
  ASSERT_TRUE(c.h.tap("shopPop.btn1"));
  EXPECT_TRUE(c.shown("shosai.rankup_ng"));
  EXPECT_EQ(c.frameOf("shosai.rankup_ng"), 1);
  // The button stays under the sign, and a tap on it does nothing, silently.
  EXPECT_TRUE(c.shown("shosai.ok_btn2"));
  // The two counts are added up, so an unchanged sum shows that neither the refusal nor the
  // success was heard.
  const int sounds = c.plays("NGSound") + c.plays("RankUpSound");
  ASSERT_TRUE(c.h.tap("shopPop.shosai.ok_btn2"));
  EXPECT_EQ(c.plays("NGSound") + c.plays("RankUpSound"), sounds);
  EXPECT_EQ(c.m().state().save().getInt("soubi_rank1"), 0);
  EXPECT_EQ(c.m().state().save().getInt("ishi1"), 999999);

  // Both designs are shown in the same detail panel. Design 1 comes first so that its costs are
  // there to be cleared when design 2 opens at rank 60.
  ASSERT_TRUE(c.h.tap("shopPop.shosai.close_btn"));
  ASSERT_TRUE(c.h.tap("shopPop.btn2"));
  EXPECT_TRUE(c.shown("shosai.rankup_ng"));
  EXPECT_EQ(c.frameOf("shosai.rankup_ng"), 2);
  EXPECT_TRUE(c.shown("shosai.ok_btn2"));
  // Nothing of design 1's costs is left showing at rank 60.
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(c.text("shopPop.shosai.ishi_txt" + std::to_string(k)), "");
    EXPECT_FALSE(c.shown("shosai.mark" + std::to_string(k)));
  }
  EXPECT_EQ(c.text("shopPop.shosai.hp_next_txt"), "");
  ASSERT_TRUE(c.h.tap("shopPop.shosai.ok_btn2"));
  EXPECT_EQ(c.plays("NGSound") + c.plays("RankUpSound"), sounds);
  EXPECT_EQ(c.m().state().save().getInt("soubi_rank2"), 60);
  EXPECT_EQ(c.m().state().save().getInt("ishi1"), 999999);
}

TEST(ShopPopKaiho, DoubleTapPaysOnceAndTheUnlockAndItsStonesStayTogetherUnwritten) {
  Shop probe;
  const int b = probe.cost(3, 0, 1), s = probe.cost(3, 0, 2), g = probe.cost(3, 0, 3);
  // Twice the cost is held, so a second payment would be affordable. Ending with exactly one cost
  // left shows that only the first call paid.
  Shop c({{"ishi1", b * 2}, {"ishi2", s * 2}, {"ishi3", g * 2}});
  c.open();
  ASSERT_TRUE(c.h.tap("shopPop.btn3"));
  ASSERT_TRUE(c.pop().kaiho->visible);
  EXPECT_FALSE(c.shown("kaiho.sekkei_nashi"));
  // The handler is called directly, twice in a row, to stand for a double tap; the second call
  // arrives while the result panel is up.
  c.pop()._kaiho_ok();
  ASSERT_TRUE(c.pop().kaiho_ok->visible);
  c.pop()._kaiho_ok();  // the unlock panel is still under its result
  EXPECT_EQ(c.m().state().save().getInt("soubi_kaihou3"), 1);
  EXPECT_EQ(c.m().state().save().getInt("ishi1"), b);
  EXPECT_EQ(c.m().state().save().getInt("ishi2"), s);
  EXPECT_EQ(c.m().state().save().getInt("ishi3"), g);
  EXPECT_EQ(c.plays("RankUpSound"), 1);
  EXPECT_EQ(c.text("header_dummy.ishi1_txt"), std::to_string(b) + " コ");
  EXPECT_EQ(c.text("shopPop.kaiho_ok.money_txt"), std::to_string(c.price(3, 0)) + " G");
  EXPECT_EQ(c.text("shopPop.kaiho_ok.soubi_box.rank_txt"), "0");
  // Killed now, the disk holds neither the unlock nor the payment.
  {
    // This store lives only inside the block, and the check after the flush opens a new one.
    auto d = c.disk();
    EXPECT_EQ(d.getInt("soubi_kaihou3"), 0);
    EXPECT_EQ(d.getInt("ishi1"), b * 2);
  }
  ASSERT_TRUE(c.h.tap("shopPop.kaiho_ok.close_btn"));
  EXPECT_FALSE(c.pop().kaiho->visible);
  EXPECT_TRUE(c.shown("btn3.money_txt"));
  EXPECT_FALSE(c.shown("btn3.kaiho_mc"));
  EXPECT_EQ(c.text("shopPop.btn3.money_txt"), std::to_string(c.price(3, 0)) + " G");
  // The next write carries both together.
  c.m().state().save().flush();
  auto d = c.disk();
  EXPECT_EQ(d.getInt("soubi_kaihou3"), 1);
  EXPECT_EQ(d.getInt("ishi1"), b);
}

TEST(ShopPopKaiho, RefusedBeyondTheNewestStageAndWithoutStones) {
  Shop c({{"ishi1", 999999}, {"ishi2", 999999}, {"ishi3", 999999}});
  c.open();
  // A tap on a locked slot opens no panel, so the selection is set by hand to reach the handler.
  // Stones are plentiful, which leaves the lock as the only ground for refusing.
  c.pop().selectSoubiNo = 4;  // locked at stage 1
  c.pop()._kaiho_ok();
  EXPECT_EQ(c.m().state().save().getInt("soubi_kaihou4"), 0);
  EXPECT_EQ(c.m().state().save().getInt("ishi1"), 999999);
  EXPECT_FALSE(c.pop().kaiho_ok->visible);

  Shop poor;
  poor.open();
  ASSERT_TRUE(poor.h.tap("shopPop.btn3"));
  const int ng = poor.plays("NGSound");
  // The unlock panel opens even without the stones; it is the button inside that refuses, with a
  // sound and without unlocking.
  ASSERT_TRUE(poor.h.tap("shopPop.kaiho.ok_btn"));
  EXPECT_EQ(poor.plays("NGSound"), ng + 1);
  EXPECT_EQ(poor.m().state().save().getInt("soubi_kaihou3"), 0);
}
