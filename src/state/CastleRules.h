#pragma once

#include "common/GameRandom.h"
#include "data/GameTables.h"
#include "data/Pro.h"
#include "state/GameState.h"
#include "state/SaveData.h"

// The castle's rules: every change the castle screen makes to the game is
// one of these commands. Each checks first and applies only when it may,
// then says what it did or why it refused; the screen shows the answer and
// repaints from the game state.
class CastleRules {
 public:
  // Why a command did nothing.
  enum class Refusal {
    kNone,
    // The design is not unlocked yet (buy, rank up).
    kLocked,
    // The design is unlocked already (unlock).
    kUnlocked,
    // The newest level opened does not make the design yet.
    kNotAvailable,
    kShortOfGold,
    kShortOfStones,
    // Twenty pieces owned: no room for another.
    kOwnedListFull,
    // Four heroes: no room for another.
    kPartyFull,
    // No higher rank (the castle at 10, a design at 60, or design 1).
    kTopRank,
    // The owned entry is empty.
    kNoPiece,
    // Nothing to pay: the reward was not promised or is paid already.
    kNothingDue,
  };

  struct Result {
    Refusal refused = Refusal::kNone;
    // Buy and make a hero: the piece that was bought or handed over.
    SaveData::ShojiSoubi piece;
    // Rank up and strengthen: the rank before and after.
    int rankBefore = 0;
    int rankAfter = 0;
    explicit operator bool() const { return refused == Refusal::kNone; }
  };

  // A villager level range.
  struct LvRange {
    int from = 1;
    int to = 1;
  };

  // The villager waiting to become a hero.
  struct Villager {
    int murabitoNo = 0;
    int murabitoLv = 0;
  };

  CastleRules(GameState& state, const GameTables& tables, const Pro& pro)
      : state_(state), tables_(tables), pro_(pro) {}

  // The villager levels the castle rank draws from; rank 1 for a rank
  // outside 1 to 10.
  static LvRange villagerLevels(int shiroRank);

  // Whether the newest level opened makes design n available.
  bool available(int soubiNo) const;
  // Whether the stones held cover all three costs of `rank` of a design (0:
  // its unlock).
  bool stonesCover(int soubiNo, int rank) const;
  // Gold for the castle's next rank; 0 at the highest.
  int strengthenPrice() const;

  // Unlocks an available design for its rank-0 stones; it starts at rank 0.
  Result unlockDesign(int soubiNo);
  // Buys one piece of an unlocked design at its rank: gold paid, the piece
  // newest in the owned list, the design's count of sales up by one.
  Result buy(int soubiNo);
  // Ranks an unlocked design up by one for the next rank's stones.
  Result rankUp(int soubiNo);
  // Raises the castle one rank for gold, written to disk at once.
  Result strengthen();
  // Makes `villager` the next hero with owned entry `listNo`: the hero's
  // store is written whole (nothing of an earlier expedition stays), the
  // party counts it, and the piece leaves the owned list.
  Result makeHero(int listNo, const Villager& villager);
  // Throws owned entry `listNo` away.
  Result discard(int listNo);

  // The next villager: a look no hero of the party has, then its level from
  // the castle rank. Draws from `random` in that order and writes nothing.
  Villager drawVillager(GameRandom& random) const;
  // The look alone (the first draw of drawVillager).
  int drawVillagerNo(GameRandom& random) const;
  // The level alone (the second draw).
  int drawVillagerLv(GameRandom& random) const;

  // The player promised a review from the castle's notice: written to disk
  // at once, since the browser that opens next may be the last the game sees.
  void reviewPromised();
  // The player declined it.
  void reviewDeclined();
  // The settings' review button: a review not promised yet becomes promised.
  void reviewFromSettings();
  // Pays the promised review's reward: 100 bronze stones, capped like every
  // stone count; the reward and its state reach the disk together, at once.
  Result payReviewReward();
  // The first greeting was confirmed.
  void greetingSeen();
  // The level-clear notice has shown.
  void clearNoticeShown();
  // Brings gold and stones above the purse's cap, and items above theirs,
  // down to the cap (the castle does so whenever it opens).
  void capCounters();
  // Changes a setting, written to disk at once.
  void chooseSetting(GameState::Setting which, int value);

 private:
  int stoneCost(int soubiNo, int rank, int kind) const;
  void payStones(int soubiNo, int rank);

  GameState& state_;
  const GameTables& tables_;
  const Pro& pro_;
};
