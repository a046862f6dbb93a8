/*
 * Runs castle commands against a game held in memory and checks what each one returns, what it
 * changes in the save, and what has already reached the medium. Every test starts from a fresh
 * Castle, which opens the state and then writes that test's values over it. Commands go through
 * CastleRules, which reads prices from small made-up tables so that the expected gold and stones
 * can be worked out by hand. Some commands change only the state in memory, while others must show
 * up in the stored image straight away, and onDisk tells the two apart.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "data/Pro.h"
#include "platform/store/MemoryMedium.h"
#include "state/CastleRules.h"
#include "state/GameState.h"
#include "state/SaveData.h"

namespace {

using json = nlohmann::json;
using Refusal = CastleRules::Refusal;

// Design n, rank r: n * 100 + r gold; n bronze, r silver, 1 gold stone per
// rank above 0 (the unlock costs bronze only).
GameTables smallTables() {
  // Starts from the formula tables and replaces only the two price arrays, so the rest stays
  // usable.
  GameTables t = Pro::formulaTables();
  // One row more than there are designs, because rows are indexed by design number from 1 and row
  // 0 stays empty.
  t.soubiMoneyArray.assign(Limits::soubiMax + 1, {});
  t.soubiIshiArray.assign(Limits::soubiMax + 1, {});
  for (int n = 1; n <= Limits::soubiMax; ++n) {
    for (int r = 0; r <= Limits::rankMax; ++r) {
      // Ranks are pushed in order from 0, so the position in the row is the rank. Design 2 at rank
      // 4 costs 2 * 100 + 4 = 204 gold.
      t.soubiMoneyArray[n].push_back(n * 100 + r);
      // The slot is the stone kind, 1 bronze, 2 silver, 3 gold, and slot 0 is filler. Design 2 at
      // rank 1 needs 2, 1 and 1; design 3 at rank 0 needs 3 bronze only.
      t.soubiIshiArray[n].push_back({0, n, r, r > 0 ? 1 : 0});
    }
  }
  return t;
}

// A game after its first run (designs 1 and 2 unlocked, level 1 open, so
// designs 1 to 3 available, four pieces of design 1 owned), with `save`
// written over it.
struct Castle {
  // Members are built in declaration order: state needs medium, and rules needs state, tables and
  // pro, so keep this order. The medium is shared so that a test can look at the stored images
  // while the state uses them.
  std::shared_ptr<platform::MemoryMedium> medium = std::make_shared<platform::MemoryMedium>();
  GameState state{medium};
  GameTables tables = smallTables();
  Pro pro;
  CastleRules rules{state, tables, pro};

  explicit Castle(const json& save = json::object()) {
    state.open();
    // Set only after open(), and only in memory: until something writes the store out, the medium
    // still holds what open() left there.
    for (const auto& [k, v] : save.items()) state.save().set(k, v);
  }
  // Parses the stored image itself, bypassing the state. A store never written gives a null json,
  // which fails a comparison with an expected number.
  json onDisk(const std::string& store) const {
    const auto it = medium->images().find(store);
    return it == medium->images().end() ? json() : json::parse(it->second);
  }
  // Owned list from (design, rank) pairs, newest first.
  static json owned(std::initializer_list<std::pair<int, int>> pieces) {
    // Entry 0 is a zero filler, so pieces are numbered from 1. owned({{5, 2}, {1, 0}}) puts design
    // 5 rank 2 in entry 1 and design 1 rank 0 in entry 2, then pads with zeros up to entry
    // shojiSoubiMax.
    json list = json::array({{{"soubiNo", 0}, {"soubiRank", 0}}});
    for (const auto& [no, rank] : pieces) list.push_back({{"soubiNo", no}, {"soubiRank", rank}});
    while (list.size() <= Limits::shojiSoubiMax) list.push_back({{"soubiNo", 0}, {"soubiRank", 0}});
    return list;
  }
};

json fullList() {
  json list = Castle::owned({});
  // Starts at 1 so that the filler in entry 0 stays zero while every usable entry is taken.
  for (int k = 1; k <= Limits::shojiSoubiMax; ++k) list[k] = {{"soubiNo", 1}, {"soubiRank", 0}};
  return list;
}

// One refused command: the values laid over the starting save, the call, and the one reason it
// must give.
struct RefusedCase {
  const char* name;
  json save;
  std::function<CastleRules::Result(CastleRules&)> command;
  Refusal why;
};

TEST(CastleRules, RefusedCommandsChangeNothing) {
  // Gold and stones to spare, nothing owned.
  const json rich = {{"point", 999999},
                     {"ishi1", 999999},
                     {"ishi2", 999999},
                     {"ishi3", 999999},
                     {"shojiSoubi", Castle::owned({})}};
  auto with = [&rich](json extra) {
    json s = rich;
    // update replaces whole top-level values, so an extra shojiSoubi takes the place of the empty
    // list instead of merging with it. The copy keeps rich unchanged for the next case.
    s.update(extra);
    return s;
  };
  // Each save is set up so that the named reason is the one that applies. Design 2 costs 200 gold
  // at rank 0, so 199 is one short. Its rank 1 needs 2 bronze, 1 silver and 1 gold stone, so 2, 1
  // and 0 lack just the gold one.
  const RefusedCase cases[] = {
      {"buy a locked design", rich, [](auto& r) { return r.buy(3); }, Refusal::kLocked},
      {"buy with the list full", with({{"shojiSoubi", fullList()}}),
       [](auto& r) { return r.buy(1); }, Refusal::kOwnedListFull},
      {"buy a gold short",
       {{"point", 199}},
       [](auto& r) { return r.buy(2); },
       Refusal::kShortOfGold},
      {"rank up a locked design", rich, [](auto& r) { return r.rankUp(3); }, Refusal::kLocked},
      {"rank up design 1", rich, [](auto& r) { return r.rankUp(1); }, Refusal::kTopRank},
      {"rank up past 60", with({{"soubi_rank2", 60}}), [](auto& r) { return r.rankUp(2); },
       Refusal::kTopRank},
      {"rank up a gold stone short",
       {{"ishi1", 2}, {"ishi2", 1}, {"ishi3", 0}},
       [](auto& r) { return r.rankUp(2); },
       Refusal::kShortOfStones},
      {"unlock twice", rich, [](auto& r) { return r.unlockDesign(2); }, Refusal::kUnlocked},
      {"unlock beyond the open levels", rich, [](auto& r) { return r.unlockDesign(4); },
       Refusal::kNotAvailable},
      {"unlock a bronze stone short",
       {{"ishi1", 2}},
       [](auto& r) { return r.unlockDesign(3); },
       Refusal::kShortOfStones},
      {"strengthen the top castle", with({{"shiroRank", 10}}),
       [](auto& r) { return r.strengthen(); }, Refusal::kTopRank},
      {"strengthen a gold short",
       {{"point", 0}},
       [](auto& r) { return r.strengthen(); },
       Refusal::kShortOfGold},
      {"a hero from an empty entry", rich,
       [](auto& r) {
         return r.makeHero(1, {3, 7});
       },
       Refusal::kNoPiece},
      {"a fifth hero", with({{"yushaNum", 4}, {"shojiSoubi", Castle::owned({{1, 0}})}}),
       [](auto& r) {
         // The list holds a piece here, so a missing piece cannot be the reason for the refusal.
         return r.makeHero(1, {3, 7});
       },
       Refusal::kPartyFull},
      {"discard an empty entry", rich, [](auto& r) { return r.discard(1); }, Refusal::kNoPiece},
      {"a reward not promised", rich, [](auto& r) { return r.payReviewReward(); },
       Refusal::kNothingDue},
      {"a reward paid already", with({{"review", 2}}), [](auto& r) { return r.payReviewReward(); },
       Refusal::kNothingDue},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Castle g(c.save);
    // These are copies taken before the command, not references, or the comparisons below would
    // compare the data with itself.
    const json save = g.state.save().data();
    // A hero has a store apart from the castle's save, so it needs its own comparison.
    const json hero = g.state.hero(1).data();
    const auto changes = g.state.save().changes();
    const auto result = c.command(g.rules);
    EXPECT_FALSE(result);
    EXPECT_EQ(result.refused, c.why);
    EXPECT_EQ(g.state.save().data(), save);
    EXPECT_EQ(g.state.save().changes(), changes);
    EXPECT_EQ(g.state.hero(1).data(), hero);
  }
}

TEST(CastleRules, ShopCommandsPayAndGive) {
  Castle g({{"point", 1000},
            {"ishi1", 10},
            {"ishi2", 10},
            {"ishi3", 10},
            {"soubi_rank2", 4},
            {"shojiSoubi", Castle::owned({{1, 0}})}});

  const auto bought = g.rules.buy(2);
  ASSERT_TRUE(bought);
  // The extra parentheses keep the macro from splitting its arguments at the comma inside the
  // braces.
  EXPECT_EQ(bought.piece, (SaveData::ShojiSoubi{2, 4}));
  EXPECT_EQ(g.state.gold(), 1000 - 204);
  EXPECT_EQ(g.state.save().getInt("soubi_pay_num2"), 1);
  // A bought piece enters at the front with the design's current rank, and the older piece moves
  // to entry 2.
  EXPECT_EQ(g.state.owned(1), (SaveData::ShojiSoubi{2, 4}));
  EXPECT_EQ(g.state.owned(2), (SaveData::ShojiSoubi{1, 0}));

  const auto ranked = g.rules.rankUp(2);
  ASSERT_TRUE(ranked);
  EXPECT_EQ(ranked.rankBefore, 4);
  EXPECT_EQ(ranked.rankAfter, 5);
  EXPECT_EQ(g.state.designRank(2), 5);
  // Rank 5's stones: 2 bronze, 5 silver, 1 gold. The piece bought keeps rank 4.
  EXPECT_EQ(g.state.stones(1), 8);
  EXPECT_EQ(g.state.stones(2), 5);
  EXPECT_EQ(g.state.stones(3), 9);
  EXPECT_EQ(g.state.owned(1), (SaveData::ShojiSoubi{2, 4}));

  ASSERT_TRUE(g.rules.unlockDesign(3));
  EXPECT_TRUE(g.state.designUnlocked(3));
  EXPECT_EQ(g.state.designRank(3), 0);
  // Design 3 at rank 0 takes 3 of the 8 bronze stones left.
  EXPECT_EQ(g.state.stones(1), 5);

  ASSERT_TRUE(g.rules.discard(2));
  EXPECT_EQ(g.state.ownedCount(), 1);
  // None of these reaches the disk before the tick's flush.
  EXPECT_EQ(g.onDisk("zemo")["point"], 0);
}

TEST(CastleRules, StrengtheningAndSettingsReachTheDiskAtOnce) {
  Castle g(json{{"point", 100000}});
  // Read before the command, since strengthening raises the rank the price may depend on.
  const int price = g.rules.strengthenPrice();
  ASSERT_GT(price, 0);
  const auto r = g.rules.strengthen();
  ASSERT_TRUE(r);
  EXPECT_EQ(r.rankAfter, 2);
  EXPECT_EQ(g.onDisk("zemo")["shiroRank"], 2);
  EXPECT_EQ(g.onDisk("zemo")["point"], 100000 - price);

  g.rules.chooseSetting(GameState::Setting::kFastEquip, 1);
  EXPECT_EQ(g.state.setting(GameState::Setting::kFastEquip), 1);
  EXPECT_EQ(g.onDisk("zemo")["soubi_sokudo"], 1);
}

TEST(CastleRules, ReviewRewardIsPaidOnceCappedAndOnDisk) {
  // Only 30 below the limit, so a payment that ignored the limit would show as a larger number.
  Castle g(json{{"ishi1", Limits::maxPoint - 30}});
  g.rules.reviewDeclined();
  EXPECT_FALSE(g.rules.payReviewReward());
  g.rules.reviewFromSettings();
  EXPECT_EQ(g.state.review(), 1);
  ASSERT_TRUE(g.rules.payReviewReward());
  EXPECT_EQ(g.state.stones(1), Limits::maxPoint);
  EXPECT_EQ(g.onDisk("zemo")["review"], 2);
  EXPECT_EQ(g.onDisk("zemo")["ishi1"], Limits::maxPoint);
  // Asking again from the settings must not make a paid reward due a second time: review stays
  // settled at 2.
  g.rules.reviewFromSettings();
  EXPECT_FALSE(g.rules.payReviewReward());
  EXPECT_EQ(g.state.stones(1), Limits::maxPoint);
}

TEST(CastleRules, AHeroIsMadeIntoAWholeStore) {
  Castle g({{"yushaNum", 1}, {"shojiSoubi", Castle::owned({{5, 2}, {1, 0}})}});
  // Hero 2's store as an expedition's end cut short leaves it.
  const json left = {{"murabitoNo", 9}, {"soubiNo", 7}, {"soubiRank", 1}, {"murabitoLv", 30},
                     {"stat", 2},       {"hp_now", 0},  {"x", 140},       {"zemoNo", 3},
                     {"mons2Flg", 1},   {"doPing", 1}};
  for (const auto& [k, v] : left.items()) g.state.hero(2).set(k, v);
  const auto made = g.rules.makeHero(1, {12, 6});
  ASSERT_TRUE(made);
  EXPECT_EQ(made.piece, (SaveData::ShojiSoubi{5, 2}));
  // Comparing the whole store, not single keys, proves that leftovers such as hp_now or mons2Flg
  // are gone.
  EXPECT_EQ(g.state.hero(2).data(),
            (json{{"murabitoNo", 12}, {"soubiNo", 5}, {"soubiRank", 2}, {"murabitoLv", 6}}));
  EXPECT_EQ(g.state.yushaNum(), 2);
  // The piece in entry 1 was used up, so the next one moves into its place.
  EXPECT_EQ(g.state.owned(1), (SaveData::ShojiSoubi{1, 0}));
  EXPECT_TRUE(SaveData::holdsHero(g.state.hero(2)));
}

TEST(CastleRules, TheNextVillagerIsNoHeroOfTheParty) {
  Castle g({{"yushaNum", 3}, {"shiroRank", 4}});
  for (int n = 1; n <= 3; ++n) g.state.hero(n).set("murabitoNo", n * 5);
  // A fixed seed makes the 500 draws the same on each run.
  GameRandom random(7);
  const auto levels = CastleRules::villagerLevels(4);
  for (int i = 0; i < 500; ++i) {
    const auto v = g.rules.drawVillager(random);
    ASSERT_GE(v.murabitoNo, 1);
    ASSERT_LE(v.murabitoNo, Limits::murabitoMax);
    // The party holds villagers 5, 10 and 15, exactly the multiples of 5 up to 15.
    ASSERT_NE(v.murabitoNo % 5 == 0 && v.murabitoNo <= 15, true) << v.murabitoNo;
    ASSERT_GE(v.murabitoLv, levels.from);
    ASSERT_LE(v.murabitoLv, levels.to);
  }
}

}  // namespace
