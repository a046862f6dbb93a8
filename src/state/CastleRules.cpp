/*
 * Carries out the castle's purchases, upgrades and hand-overs on the save and hero stores, with
 * costs looked up in the tables. A command that can refuse runs its checks before its first write,
 * so a refusal leaves the stores as they were, and the first failing check decides the reason
 * reported. Private helpers such as payStones check nothing themselves and rely on that order.
 * Some commands flush at once; the others set values and leave the writing to a later flush.
 */
#include "state/CastleRules.h"

#include <algorithm>

#include "common/MyUtil.h"
#include "state/SaveKeys.h"

namespace {

// Indexed by stone kind 1 to 3; entry 0 only fills the gap, so loops over the kinds start at 1.
const char* const kIshi[] = {"", SaveKeys::ishi1, SaveKeys::ishi2, SaveKeys::ishi3};

CastleRules::Result refuse(CastleRules::Refusal why) {
  CastleRules::Result r;
  r.refused = why;
  return r;
}

}  // namespace

CastleRules::LvRange CastleRules::villagerLevels(int shiroRank) {
  // Indexed by rank, with entry 0 for ranks out of range: rank 3 gives levels 8 to 16, rank 0 or
  // 11 only level 1. A higher maxShiroRank needs another entry here.
  static constexpr LvRange table[] = {{1, 1},   {1, 5},   {4, 10},  {8, 16},  {13, 23}, {20, 32},
                                      {29, 43}, {40, 56}, {53, 71}, {68, 88}, {85, 99}};
  return shiroRank >= 1 && shiroRank <= Limits::maxShiroRank ? table[shiroRank] : table[0];
}

bool CastleRules::available(int n) const {
  return n >= 1 && n <= Limits::soubiMax && n <= pro_.getResipi(state_.nowStage());
}

int CastleRules::stoneCost(int n, int r, int k) const {
  return tables_.soubiIshi(n, r, k);
}

bool CastleRules::stonesCover(int n, int r) const {
  for (int k = 1; k <= 3; ++k) {
    if (stoneCost(n, r, k) > state_.stones(k)) return false;
  }
  return true;
}

// Subtracts without looking at what is held, so stonesCover must have passed for the same design
// and rank, or a count could go below zero.
void CastleRules::payStones(int n, int r) {
  auto& so = state_.save();
  for (int k = 1; k <= 3; ++k) so.set(kIshi[k], so.getInt(kIshi[k]) - stoneCost(n, r, k));
}

int CastleRules::strengthenPrice() const {
  // The clamp reads a stored rank of 0 as 1, so the price is that of rank 2. At rank 10 next is
  // 11, past the last rank, and the 0 returned means no sale, not a free one.
  const int next = std::clamp(state_.shiroRank(), 1, Limits::maxShiroRank) + 1;
  return next <= Limits::maxShiroRank ? tables_.shiroMoney(next) : 0;
}

CastleRules::Result CastleRules::unlockDesign(int n) {
  // A design is unlocked once: a second tap while the result shows pays nothing.
  if (state_.designUnlocked(n)) return refuse(Refusal::kUnlocked);
  if (!available(n)) return refuse(Refusal::kNotAvailable);
  if (!stonesCover(n, 0)) return refuse(Refusal::kShortOfStones);
  auto& so = state_.save();
  so.set(SaveKeys::soubi_kaihou(n), 1);
  payStones(n, 0);
  so.set(SaveKeys::soubi_rank(n), 0);
  return {};
}

CastleRules::Result CastleRules::buy(int n) {
  // Only an unlocked design sells, whatever panel the tap came through.
  if (!state_.designUnlocked(n)) return refuse(Refusal::kLocked);
  if (state_.ownedCount() >= Limits::shojiSoubiMax) return refuse(Refusal::kOwnedListFull);
  // Read once, so the price paid and the piece inserted go by the same rank. Gold equal to the
  // cost is enough.
  const int r = state_.designRank(n);
  const int cost = tables_.soubiMoney(n, r);
  if (cost > state_.gold()) return refuse(Refusal::kShortOfGold);
  auto& so = state_.save();
  so.set(SaveKeys::soubi_pay_num(n), so.getInt(SaveKeys::soubi_pay_num(n)) + 1);
  so.set(SaveKeys::point, so.getInt(SaveKeys::point) - cost);
  SaveData::shojiSoubiInsert(so, n, r);
  Result done;
  done.piece = {n, r};
  return done;
}

CastleRules::Result CastleRules::rankUp(int n) {
  if (!state_.designUnlocked(n)) return refuse(Refusal::kLocked);
  const int r = state_.designRank(n);
  // Design 1 never ranks up, and rank 60 has no next rank in the tables.
  if (n == 1 || r >= Limits::rankMax) return refuse(Refusal::kTopRank);
  // The costs are those of the rank being reached: going from 4 to 5 checks and pays the stones of
  // rank 5.
  if (!stonesCover(n, r + 1)) return refuse(Refusal::kShortOfStones);
  payStones(n, r + 1);
  state_.save().set(SaveKeys::soubi_rank(n), r + 1);
  Result done;
  done.rankBefore = r;
  done.rankAfter = r + 1;
  return done;
}

CastleRules::Result CastleRules::strengthen() {
  const int rank = std::clamp(state_.shiroRank(), 1, Limits::maxShiroRank);
  // At the highest rank there is nothing to buy.
  if (rank >= Limits::maxShiroRank) return refuse(Refusal::kTopRank);
  const int cost = strengthenPrice();
  if (state_.gold() < cost) return refuse(Refusal::kShortOfGold);
  auto& so = state_.save();
  so.set(SaveKeys::point, so.getInt(SaveKeys::point) - cost);
  so.set(SaveKeys::shiroRank, rank + 1);
  so.flush();
  Result done;
  done.rankBefore = rank;
  done.rankAfter = rank + 1;
  return done;
}

CastleRules::Result CastleRules::makeHero(int listNo, const Villager& villager) {
  // Taken before the removal below, because the result still reports the piece once its entry has
  // gone.
  const auto piece = state_.owned(listNo);
  // Only a filled entry can be handed over, and never to a fifth hero.
  if (piece.soubiNo == 0) return refuse(Refusal::kNoPiece);
  if (state_.yushaNum() >= Limits::yushaMax) return refuse(Refusal::kPartyFull);
  auto& so = state_.save();
  // The new hero takes the slot after the last: with two in the party the count becomes 3 and hero
  // store 3 is filled.
  const int yushaNum = state_.yushaNum() + 1;
  so.set(SaveKeys::yushaNum, yushaNum);
  // A store left over from an expedition whose end was cut short may still
  // hold that hero's state (fallen, its place on the floors): a new hero
  // starts from nothing but its own four values.
  auto& hero = state_.hero(yushaNum);
  hero.clear();
  hero.set(HeroKeys::murabitoNo, villager.murabitoNo);
  hero.set(HeroKeys::soubiNo, piece.soubiNo);
  hero.set(HeroKeys::soubiRank, piece.soubiRank);
  hero.set(HeroKeys::murabitoLv, villager.murabitoLv);
  // Flushed at the end of the tick, the hero store before the save store.
  SaveData::shojiSoubiRemove(so, listNo);
  Result done;
  done.piece = piece;
  return done;
}

CastleRules::Result CastleRules::discard(int listNo) {
  if (state_.owned(listNo).soubiNo == 0) return refuse(Refusal::kNoPiece);
  SaveData::shojiSoubiRemove(state_.save(), listNo);
  return {};
}

int CastleRules::drawVillagerNo(GameRandom& random) const {
  const int heroes = std::clamp(state_.yushaNum(), 0, Limits::yushaMax);
  // Draws again until the look is free, so the number of draws taken from the generator varies.
  // The loop can end only while there are more looks than heroes.
  for (;;) {
    const int n = MyUtil::xGetRandom(random, 1, Limits::murabitoMax);
    bool inParty = false;
    for (int i = 1; i <= heroes; ++i) {
      if (state_.heroVillager(i) == n) inParty = true;
    }
    if (!inParty) return n;
  }
}

int CastleRules::drawVillagerLv(GameRandom& random) const {
  const auto range = villagerLevels(state_.shiroRank());
  return MyUtil::xGetRandom(random, range.from, range.to);
}

CastleRules::Villager CastleRules::drawVillager(GameRandom& random) const {
  Villager v;
  v.murabitoNo = drawVillagerNo(random);
  v.murabitoLv = drawVillagerLv(random);
  return v;
}

void CastleRules::reviewPromised() {
  state_.save().set(SaveKeys::review, 1);
  state_.flush();
}

void CastleRules::reviewDeclined() {
  state_.save().set(SaveKeys::review, 9);
}

void CastleRules::reviewFromSettings() {
  const int review = state_.review();
  // State 1 is already promised and 2 already paid; leaving both alone keeps a paid reward from
  // falling due again through this button.
  if (review == 0 || review == 9) state_.save().set(SaveKeys::review, 1);
}

CastleRules::Result CastleRules::payReviewReward() {
  if (state_.review() != 1) return refuse(Refusal::kNothingDue);
  auto& so = state_.save();
  // State 2 makes a repeated call refuse with kNothingDue. The stones stop at the cap: a count 40
  // below maxPoint gains 40, not 100.
  so.set(SaveKeys::review, 2);
  so.set(SaveKeys::ishi1,
         std::min<std::int64_t>(so.getInt(SaveKeys::ishi1) + 100, Limits::maxPoint));
  state_.flush();
  return {};
}

void CastleRules::greetingSeen() {
  state_.save().set(SaveKeys::firstFlg, 1);
}

void CastleRules::clearNoticeShown() {
  state_.save().set(SaveKeys::clearPopDisp, 0);
}

void CastleRules::capCounters() {
  auto& so = state_.save();
  for (const char* k : {SaveKeys::point, SaveKeys::ishi1, SaveKeys::ishi2, SaveKeys::ishi3}) {
    if (so.getInt(k) > Limits::maxPoint) so.set(k, Limits::maxPoint);
  }
  for (const char* k : {SaveKeys::item1, SaveKeys::item2}) {
    if (so.getInt(k) > Limits::lvMax) so.set(k, Limits::lvMax);
  }
}

void CastleRules::chooseSetting(GameState::Setting which, int value) {
  // The value is stored as given, so the caller must pass one the setting accepts.
  auto& so = state_.save();
  so.set(GameState::settingKey(which), value);
  so.flush();
}
