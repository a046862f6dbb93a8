/*
 * Follows owned equipment from the list to the hero: the equip popup at the king, the popup of
 * owned pieces behind the footer, and soubiOK, which makes the waiting villager a hero with the
 * chosen piece. Both popups show the saved list in its own order, with entries counted from 1,
 * four to a page in the first and five in the second. Taking an entry out moves the later ones
 * down and leaves the empty one, design 0, at the end. Results on disk are read after a tick.
 */
#include <gtest/gtest.h>

#include "castle/CastleFixture.h"
#include "castle/ShojiSoubiPop.h"
#include "castle/SoubiPop.h"

namespace {

// Twenty pieces, entry e holding design e (ranks e % 7) so slots tell entries apart.
std::vector<std::pair<int, int>> twenty() {
  std::vector<std::pair<int, int>> v;
  // Entry 15 becomes design 15 at rank 1 and entry 7 design 7 at rank 0, so a page that is off by
  // one entry shows a wrong name.
  for (int e = 1; e <= 20; ++e) v.emplace_back(e, e % 7);
  return v;
}

}  // namespace

TEST(SoubiPopSoubiOK, HeroStoreWrittenPieceRemovedInOrderAndOneMoreHero) {
  // One hero exists already, so the new one has to be number 2 and land in the store zemoyusha2.
  CastleFixture c({{"shojiSoubi", CastleFixture::owned({{4, 1}, {7, 2}, {9, 0}, {2, 5}, {3, 3}})},
                   {"yushaNum", 1}},
                  {{{"murabitoNo", 21}, {"soubiNo", 1}, {"soubiRank", 0}, {"murabitoLv", 1}}});
  c.untilGreeting();
  // Number and level are read before the villager is equipped, to be compared with what the hero's
  // store holds afterwards.
  const int no = c.mura().murabitoNo;
  const int lv = c.mura().murabitoLv;
  // The argument is a place in the owned list, not a design: entry 2 is design 7 at rank 2.
  c.gs->soubiOK(2);
  EXPECT_EQ(c.gs->stat, 2);
  EXPECT_EQ(c.gs->statCnt, 0);
  EXPECT_FALSE(c.gs->msg_mc->visible);
  EXPECT_EQ(c.gs->osama->currentFrame(), 1);
  EXPECT_EQ(c.mura().soubiNo, 7);
  EXPECT_EQ(c.mura().soubiRank, 2);

  c.h.tick();  // written at the end of the tick
  platform::Store hero("zemoyusha2", c.h.dataDir());
  EXPECT_EQ(hero.getInt("murabitoNo"), no);
  EXPECT_EQ(hero.getInt("soubiNo"), 7);
  EXPECT_EQ(hero.getInt("soubiRank"), 2);
  EXPECT_EQ(hero.getInt("murabitoLv"), lv);
  platform::Store save("zemo", c.h.dataDir());
  EXPECT_EQ(save.getInt("yushaNum"), 2);
  // With entry 2 gone, designs 9, 2 and 3 each move down one place in their old order, and entry 5
  // is empty.
  const std::vector<SaveData::ShojiSoubi> want = {{4, 1}, {9, 0}, {2, 5}, {3, 3}, {0, 0}};
  for (int e = 1; e <= 5; ++e) EXPECT_EQ(SaveData::shojiSoubiAt(save, e), want[e - 1]) << e;
  EXPECT_EQ(c.gs->getSoubiShojiNum(), 4);
  auto* icon = c.gs->soubi_mc->find("holder.bitmap");
  EXPECT_EQ(static_cast<platform::Picture*>(icon)->image(),
            c.m().pictures().getSoubiBitMapDataIcon(7));
}

// An expedition's end cut short between its two writes leaves the fallen hero
// in its store; the hero made into that slot next starts from nothing else.
TEST(SoubiPopSoubiOK, ANewHeroReplacesWhatAnEarlierExpeditionLeftInItsStore) {
  // The count of heroes is 0 although the first store is filled, so the next hero is made in a
  // slot that still holds old values such as hp_now 0 and x 120.
  CastleFixture c({{"shojiSoubi", CastleFixture::owned({{3, 2}})}, {"yushaNum", 0}},
                  {{{"murabitoNo", 8},
                    {"soubiNo", 6},
                    {"soubiRank", 1},
                    {"murabitoLv", 40},
                    {"stat", 2},
                    {"hp_now", 0},
                    {"hp_max", 300},
                    {"x", 120},
                    {"zemoNo", 4},
                    {"mons1Flg", 1},
                    {"monsVsFlg", 1}}});
  c.untilGreeting();
  const int no = c.mura().murabitoNo;
  const int lv = c.mura().murabitoLv;
  c.gs->soubiOK(1);
  c.h.tick();
  platform::Store hero("zemoyusha1", c.h.dataDir());
  // The whole content is compared, not single keys, because a leftover such as hp_max would pass
  // unseen if only the four expected values were read.
  EXPECT_EQ(
      hero.data(),
      (nlohmann::json{{"murabitoNo", no}, {"soubiNo", 3}, {"soubiRank", 2}, {"murabitoLv", lv}}));
}

TEST(SoubiPopPages, EquipPopupShowsFourEntriesAPageAndTheConfirmTotal) {
  CastleFixture c({{"shojiSoubi", CastleFixture::owned(twenty())}});
  c.untilGreeting();
  ASSERT_TRUE(c.h.tap("msg_mc"));
  SoubiPop& p = *c.gs->soubiPop;
  EXPECT_EQ(c.text("soubiPop.num_txt"), "20/20");
  EXPECT_EQ(c.text("soubiPop.mura_name"), "村人" + c.m().tables().alphaArray2[c.mura().murabitoNo]);
  struct Case {
    int page;
    bool mae, tugi;
  };
  for (const Case k : {Case{1, false, true}, Case{3, true, true}, Case{5, true, false}}) {
    SCOPED_TRACE(k.page);
    // Opens the page directly instead of tapping through. The last case leaves the popup on page
    // 5, which the tap on mae_btn further down starts from.
    p._open(k.page);
    EXPECT_EQ(c.text("soubiPop.page_txt"), std::to_string(k.page) + " / 5");
    EXPECT_EQ(p.find("mae_btn")->visible, k.mae);
    EXPECT_EQ(p.find("tugi_btn")->visible, k.tugi);
    for (int i = 1; i <= 4; ++i) {
      // Slot 2 on page 3 is entry (3 - 1) * 4 + 2 = 10.
      const int e = (k.page - 1) * 4 + i;
      const std::string slot = "soubiPop.list" + std::to_string(i);
      EXPECT_EQ(c.text(slot + ".no_txt"), std::to_string(e));
      EXPECT_EQ(c.text(slot + ".soubi_box.name_txt"), c.m().tables().soubiNameArray[e]);
      EXPECT_EQ(c.text(slot + ".soubi_box.rank_txt"), std::to_string(e % 7));
      EXPECT_EQ(c.text(slot + ".soubi_box.hp_txt"),
                std::to_string(c.m().tables().soubiHPArray[e][e % 7]));
      EXPECT_FALSE(p.find("list" + std::to_string(i) + ".lock")->visible);
    }
  }
  // Next and previous move one page; the confirm panel adds the villager's HP.
  ASSERT_TRUE(c.h.tap("soubiPop.mae_btn"));
  EXPECT_EQ(p.page, 4);
  ASSERT_TRUE(c.h.tap("soubiPop.list3"));
  // Slot 3 on page 4 is entry (4 - 1) * 4 + 3 = 15.
  EXPECT_EQ(p.selectNo, 15);
  ASSERT_TRUE(p.kakunin->visible);
  // The total is the villager's HP at his level plus that of the piece; entry 15 has rank 15 % 7 =
  // 1, hence the second index.
  const int total =
      c.m().tables().murabitoHPArray[c.mura().murabitoLv] + c.m().tables().soubiHPArray[15][1];
  EXPECT_EQ(c.text("soubiPop.kakunin.total_txt"), std::to_string(total));
  ASSERT_TRUE(c.h.tap("soubiPop.kakunin.ng_btn"));
  EXPECT_FALSE(p.kakunin->visible);
  EXPECT_TRUE(p.isOpen());
  // Declining closes only the confirm panel. The scene stays in state 1, where soubiOK would have
  // moved it to 2.
  EXPECT_EQ(c.gs->stat, 1);
}

TEST(SoubiPopPages, OwnedPopupShowsFiveEntriesAPageFromPageOne) {
  CastleFixture c({{"shojiSoubi", CastleFixture::owned(twenty())}});
  ASSERT_TRUE(c.h.tap("shoji_soubi_btn"));
  ShojiSoubiPop& p = *c.gs->shojiSoubiPop;
  EXPECT_EQ(p.page, 1);
  for (int page = 1; page <= 4; ++page) {
    if (page > 1) {
      ASSERT_TRUE(c.h.tap("shojiSoubiPop.tugi_btn"));
    }
    EXPECT_EQ(c.text("shojiSoubiPop.page_txt"), std::to_string(page) + " / 4");
    for (int i = 1; i <= 5; ++i) {
      // Five to a page, so slot 5 on page 4 is (4 - 1) * 5 + 5 = 20, the last entry.
      EXPECT_EQ(c.text("shojiSoubiPop.list" + std::to_string(i) + ".soubi_box.name_txt"),
                c.m().tables().soubiNameArray[(page - 1) * 5 + i]);
    }
  }
  EXPECT_FALSE(p.find("tugi_btn")->visible);
  // The popup is closed on page 4, so the page 1 seen after the next tap cannot be a leftover.
  ASSERT_TRUE(c.h.tap("shojiSoubiPop.close_btn"));
  EXPECT_FALSE(p.isOpen());
  // A closed popup is also moved away to the parking position, not just flagged as closed.
  EXPECT_EQ(p.x, platform::kParkX);
  ASSERT_TRUE(c.h.tap("shoji_soubi_btn"));
  EXPECT_EQ(p.page, 1);  // the footer always opens page 1
}

TEST(SoubiPopThrowAway, RemovesThePieceWithoutRefundAndReturnsToPageOne) {
  CastleFixture c({{"shojiSoubi", CastleFixture::owned(twenty())}, {"point", 100}});
  ASSERT_TRUE(c.h.tap("shoji_soubi_btn"));
  ShojiSoubiPop& p = *c.gs->shojiSoubiPop;
  ASSERT_TRUE(c.h.tap("shojiSoubiPop.tugi_btn"));
  ASSERT_TRUE(c.h.tap("shojiSoubiPop.list2"));
  // Slot 2 on page 2 is entry 5 + 2 = 7, which in this list is also design 7.
  EXPECT_EQ(p.selectNo, 7);
  EXPECT_EQ(c.text("shojiSoubiPop.kakunin.name_txt"), c.m().tables().soubiNameArray[7]);
  ASSERT_TRUE(c.h.tap("shojiSoubiPop.kakunin.ok_btn"));
  EXPECT_EQ(p.page, 1);
  EXPECT_FALSE(p.kakunin->visible);
  EXPECT_TRUE(p.isOpen());
  EXPECT_EQ(c.text("shojiSoubiPop.num_txt"), "19/20");
  c.h.tick();
  platform::Store save("zemo", c.h.dataDir());
  EXPECT_EQ(save.getInt("point"), 100);
  // Entry 6 lies before the gap and stays. Entries 8 to 20 move down one, so 7 now holds design 8,
  // 19 holds design 20, and 20 is empty.
  EXPECT_EQ(SaveData::shojiSoubiAt(save, 6).soubiNo, 6);
  EXPECT_EQ(SaveData::shojiSoubiAt(save, 7).soubiNo, 8);
  EXPECT_EQ(SaveData::shojiSoubiAt(save, 19).soubiNo, 20);
  EXPECT_EQ(SaveData::shojiSoubiAt(save, 20).soubiNo, 0);
  // The emptied last entry is locked and does nothing.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(c.h.tap("shojiSoubiPop.tugi_btn"));
  // Three taps lead from page 1 to page 4, where slot 5 is entry 20, the one just emptied.
  EXPECT_TRUE(p.find("list5.lock")->visible);
  const int clicks = c.plays("ClickSound");
  ASSERT_TRUE(c.h.tap("shojiSoubiPop.list5"));
  EXPECT_EQ(c.plays("ClickSound"), clicks);
  EXPECT_FALSE(p.kakunin->visible);
}

TEST(SoubiPopEmpty, NothingOwnedShowsTheSecondMessageAndEverySlotLocked) {
  // The empty list has to be given explicitly, because a new game starts with some pieces.
  CastleFixture c({{"shojiSoubi", CastleFixture::owned({})}});
  c.untilGreeting();
  ASSERT_TRUE(c.h.tap("msg_mc"));
  SoubiPop& p = *c.gs->soubiPop;
  EXPECT_EQ(p.find("msg")->asClip()->currentFrame(), 2);
  EXPECT_EQ(c.text("soubiPop.num_txt"), "0/20");
  for (int i = 1; i <= 4; ++i) EXPECT_TRUE(p.find("list" + std::to_string(i) + ".lock")->visible);
  const int clicks = c.plays("ClickSound");
  ASSERT_TRUE(c.h.tap("soubiPop.list1"));
  EXPECT_FALSE(p.kakunin->visible);
  // No tap can bring up the confirm panel here, so its handler is called directly.
  p._ok_btn();  // a confirm whose entry is empty does nothing
  EXPECT_EQ(c.plays("ClickSound"), clicks);
  EXPECT_EQ(c.gs->stat, 1);
  EXPECT_EQ(c.m().state().save().getInt("yushaNum"), 0);
  ASSERT_TRUE(c.h.tap("soubiPop.close_btn"));
  // The wait gives the villager time to walk off, which he must not do after a popup closed
  // without a choice.
  c.h.tick(50);
  EXPECT_EQ(c.gs->stat, 1);
  EXPECT_EQ(c.mura().stat, 2);  // waits at the king
}

// Rank, strength, level and HP are bare numbers in every box of both popups;
// the words beside them are fixed labels of the layout.
TEST(SoubiPopTexts, NumbersAreBareAndTheLabelsStandBesideThem) {
  // Entry 1 is design 12 at rank 34 and entry 2 design 3 at rank 7. The differing numbers tell the
  // two slots apart, and the confirm panel below must follow the tapped one.
  CastleFixture c({{"shojiSoubi", CastleFixture::owned({{12, 34}, {3, 7}})}});
  c.untilGreeting();
  ASSERT_TRUE(c.h.tap("msg_mc"));
  ASSERT_TRUE(c.h.tap("soubiPop.list1"));
  Main& m = c.m();
  const int lv = c.mura().murabitoLv;
  const int hp = m.tables().murabitoHPArray[lv];
  const int strength = m.tables().soubiHPArray[12][34];
  struct Case {
    std::string path, want;
  };
  const Case cases[] = {
      {"soubiPop.list1.soubi_box.rank_txt", "34"},
      {"soubiPop.list1.soubi_box.hp_txt", std::to_string(strength)},
      {"soubiPop.list1.soubi_box.rank_label", "ランク"},
      {"soubiPop.list1.soubi_box.hp_label", "強さ"},
      {"soubiPop.list2.soubi_box.rank_txt", "7"},
      {"soubiPop.kakunin.rank_txt", "34"},
      {"soubiPop.kakunin.hp_txt", std::to_string(strength)},
      {"soubiPop.kakunin.total_txt", std::to_string(hp + strength)},
      {"soubiPop.kakunin.total_label", "合計HP"},
      {"soubiPop.mura_lv", std::to_string(lv)},
      {"soubiPop.mura_hp", std::to_string(hp)},
  };
  for (const auto& k : cases) EXPECT_EQ(c.text(k.path), k.want) << k.path;

  // The confirm panel and then the popup are closed before the footer button is tapped for the
  // other popup.
  ASSERT_TRUE(c.h.tap("soubiPop.kakunin.ng_btn"));
  ASSERT_TRUE(c.h.tap("soubiPop.close_btn"));
  ASSERT_TRUE(c.h.tap("shoji_soubi_btn"));
  ASSERT_TRUE(c.h.tap("shojiSoubiPop.list2"));
  // The second popup is checked with entry 2 instead, so its confirm panel has to show rank 7 and
  // not the 34 seen before.
  const Case owned[] = {
      {"shojiSoubiPop.list2.soubi_box.rank_txt", "7"},
      {"shojiSoubiPop.list2.soubi_box.hp_txt", std::to_string(m.tables().soubiHPArray[3][7])},
      {"shojiSoubiPop.kakunin.rank_txt", "7"},
      {"shojiSoubiPop.kakunin.hp_txt", std::to_string(m.tables().soubiHPArray[3][7])},
      {"shojiSoubiPop.kakunin.rank_label", "ランク"},
  };
  for (const auto& k : owned) EXPECT_EQ(c.text(k.path), k.want) << k.path;
}
