#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/GameRandom.h"
#include "data/GameTables.h"
#include "expedition/model/ExpeditionEvent.h"
#include "expedition/model/FloorPlaces.h"

class ExpeditionSave;

// One expedition as rules only: the party, the ten floors with their monsters
// and item places, what has been won, and the screen's counters. tick() runs
// one frame tick of the expedition screen; the commands are the screen's
// touch handlers and apply between ticks. Both return what happened, which
// the screen turns into clips and sounds. Positions are whole stage units in
// the coordinates of the section a figure stands in; fades are whole ticks.
//
// With an ExpeditionSave attached, every write the rules ask for reaches the
// stores; without one the same run happens with no stores at all.
class Expedition {
 public:
  // What a stone pickup (kinds 3 to 11) gives: which stone, 1 to 3, and how many.
  struct StoneWin {
    int stone;
    int amount;
  };
  static constexpr StoneWin stoneOf(int kind) {
    return {(kind - 3) / 3 + 1, std::array{1, 5, 20}[static_cast<std::size_t>((kind - 3) % 3)]};
  }

  // Walking and timing.
  static constexpr int stepNormal = 3;
  static constexpr int stepFast = 9;
  static constexpr int queueGap = 80;
  static constexpr int departureDistance = 150;
  static constexpr int contactDistance = 48;
  static constexpr int overlapShift = 40;
  static constexpr int fadeTicks = 5;  // a floor change fades out and in over this many ticks
  static constexpr int startBannerTicks = 60;
  static constexpr int soSavePeriod = 24;
  static constexpr int clearBannerTicks = 90;
  static constexpr int gameOverBannerTicks = 80;
  static constexpr int vsMaxNormal = 10;
  static constexpr int vsMaxFast = 4;
  static constexpr int arukuMaxNormal = 5;
  static constexpr int arukuMaxFast = 2;
  static constexpr int monsArukuMax = 5;
  static constexpr int doPingPulse = 20;
  static constexpr int kaifukuCntMax = 45;
  static constexpr int strikeShift = 15;
  // Section geometry, from the floor column's table of places.
  static constexpr int castleStartX = FloorPlaces::castleStartX;
  static constexpr int castleEndX = FloorPlaces::castleEndX;
  static constexpr int castleY = FloorPlaces::castleY;
  static constexpr int floorEndX = FloorPlaces::floorEndX;
  static constexpr int floorY = FloorPlaces::floorY;
  // Clip lengths the rules wait for (checked against the library by a test):
  // the monster's clip rests on frame 5 after a hit and hides itself on frame
  // 9 at the end of its fade; the healing effect hides itself on frame 15; the
  // treasure pause is as long as its clip.
  static constexpr int monsBlinkFrame = 2;
  static constexpr int monsRestFrame = 5;
  static constexpr int monsGoneFrame = 9;
  static constexpr int healEffectFrames = 15;
  static constexpr int takaraPopFrames = 24;
  // Treasure sequence.
  static constexpr int chestStartY = 300;
  static constexpr int chestRise = 2;
  static constexpr int chestOpenCnt = 60;
  static constexpr int treasurePopupCnt = 100;
  // The editor's places on a floor row, left to right: monsters m1 to m4 and
  // item places c1 to c5 (floor-row coordinates, origin at the centre).
  static constexpr std::array<int, 5> monsPlaceX = FloorPlaces::monsPlaceX;
  static constexpr std::array<int, 6> coinPlaceX = FloorPlaces::coinPlaceX;

  // Phases: only `running` takes the stop, item and speed buttons.
  enum Phase { running, prompt, ending, ended, toCastle };
  // How an expedition ended.
  enum Ending { notEnded, cleared, lost, stopped, abandoned, noHero };

  // What is won and spent: the save-store keys the expedition reads and writes.
  struct Purse {
    int point = 0;
    std::array<int, 4> ishi{};  // 1 bronze, 2 silver, 3 gold
    std::array<int, 3> item{};  // 1 healing, 2 strengthening
    int kakutokuPoint = 0;
    std::array<int, 4> kakutokuIshi{};
    std::array<int, 3> kakutokuItem{};
    int now_stage = 1;
    int allClear = 0;
    int clearPopDisp = 0;
    std::array<int, 11> takara{};  // levels 1 to 9
    int day = 5;
    int yushaNum = 0;
    int bokenStat = 0;
    int selectStageNo = 0;
    int boken_sokudo = 0;
  };

  // A hero store as read (absent keys read 0).
  struct StoredHero {
    int stat = 0;
    int murabitoNo = 0, murabitoLv = 0, soubiNo = 0, soubiRank = 0;
    int zemoNo = 0, x = 0, totalX = 0, hp_max = 0, hp_now = 0;
    std::array<int, 4> monsFlg{};
    int monsVsFlg = 0, moveDotti = 0, doPing = 0, mons_hp_now = 0;
  };
  // A floor's keys of the floor store as read.
  struct StoredFloor {
    std::array<int, 5> itemNo{}, itemStat{};
    std::array<int, 4> monsStat{}, monsHp{};
  };
  // Everything the expedition screen reads when it is built.
  struct Stored {
    Purse purse;
    std::array<StoredHero, 5> heroes{};    // slots 1 to 4
    std::array<StoredFloor, 11> floors{};  // floors 1 to 10
  };

  // One party slot: the party row and its adventurer.
  struct Yusha {
    int listNo = 0;
    int stat = 9;  // 0 waiting, 1 on the expedition, 2 fallen, 9 slot not in use
    int murabitoNo = 1, murabitoLv = 1, soubiNo = 1, soubiRank = 0;
    int zemoNo = 0;  // 0 the castle grounds, 1 to 10 the floors
    int x = 0, y = 0;
    int muki = 1;  // 1 walking right, 2 walking left (mirrored)
    int endX = 0;
    int totalX = 0;
    int zemoIdouCHu = 0;    // 0 walking, 1 fading out, 2 fading in
    int alpha = fadeTicks;  // opacity in fifths
    std::array<int, 4> monsFlg{};
    int monsVsFlg = 0;
    int vsCnt = 0, vsDotti = 0, moveDotti = 1;
    int hp_max = 10, hp_now = 0;
    int doPing = 0, doPingAniCnt = 0;
    int arukuCnt = 0, arukuDotti = 0;
    int inX = 0;  // the figure's sideways offset while it strikes
    int blinkFrame = 1;
    // Where on floor scanFloor the next contact or pickup can first happen
    // (an x the hero has not reached yet): monsters and places only drop out
    // while a hero walks a floor, so before that x there is nothing to look at.
    int scanFloor = -1;
    int scanX = 0;
  };
  struct Mons {
    int stat = 0;  // 0 standing, 1 beaten, 2 beaten and faded out
    int hp_max = 10, hp_now = 0, point = 0, bossFlg = 0;
    int x = 0;
    bool shown = true;
    int frame = 1;
    bool playing = false;
    int inX = 0;
    int arukuCnt = 0, arukuDotti = 0;
  };
  struct Floor {
    std::array<Mons, 4> mons{};     // slots 1 to 3, in walking order
    std::array<int, 5> coinStat{};  // 0 empty, 1 lying, 9 taken
    std::array<int, 5> coinDiv{};   // kind 1 to 12
    std::array<int, 5> coinX{};
    std::array<bool, 5> coinShown{};
    int coinPoint = 0;
    bool covered = true;
    int coverAlpha = fadeTicks;
  };
  // What the result popup shows.
  struct Result {
    int ending = notEnded;
    int level = 0;
    int toutatuZemoNo = 0;
    int kakutokuPoint = 0;
    std::array<int, 4> kakutokuIshi{};
    std::array<int, 3> kakutokuItem{};
  };

  // `tables` holds the balance and master tables; `random` draws the floors'
  // items and the damage rolls; `save` (may be null) is written as the rules say.
  Expedition(const GameTables& tables, GameRandom& random, ExpeditionSave* save);

  // Builds the expedition as the screen's construction does, for `selectStage`
  // (ignored on a resumed expedition, which takes its level from the stores).
  // Returns the events; afterwards phase() is toCastle when there was no party
  // to send.
  const std::vector<ExpeditionEvent>& build(const Stored& stored, int selectStage);

  const std::vector<ExpeditionEvent>& tick();

  // The touch handlers.
  const std::vector<ExpeditionEvent>& useItem(int n);
  const std::vector<ExpeditionEvent>& stop();
  const std::vector<ExpeditionEvent>& stopOk();
  const std::vector<ExpeditionEvent>& stopNg();
  const std::vector<ExpeditionEvent>& resumeOk();
  const std::vector<ExpeditionEvent>& resumeNg();
  const std::vector<ExpeditionEvent>& speed();
  const std::vector<ExpeditionEvent>& treasureOk();

  // The events so far of the tick or command in progress (what the last one
  // returned once it is over).
  const std::vector<ExpeditionEvent>& events() const { return events_; }

  int phase() const { return phase_; }
  int level() const { return level_; }
  int speedFlg() const { return speedFlg_; }
  int startYushaNum() const { return startYushaNum_; }
  int toutatuZemoNo() const { return toutatuZemoNo_; }
  int clearFlg() const { return clearFlg_; }
  int gameOverFlg() const { return gameOverFlg_; }
  int takaraStat() const { return takaraStat_; }
  int chestY() const { return chestY_; }
  bool stopPromptShown() const { return stopPrompt_; }
  bool resumePromptShown() const { return resumePrompt_; }
  bool healEffectShown() const { return healShown_; }
  // Items of kind n usable on this expedition (not those picked up on it).
  int usable(int n) const { return purse_.item[n] - purse_.kakutokuItem[n]; }
  const Purse& purse() const { return purse_; }
  const Yusha& yusha(int slot) const { return yusha_[slot]; }
  const Floor& floor(int f) const { return floors_[f]; }
  // The heroes that have set out, in walking order (front first).
  std::vector<int> walkingOrder() const;
  const Result& result() const { return result_; }
  long long ticks() const { return tickNo_; }

  // The treasure popup's contents: the three equipment kinds the next level
  // opens (0 on level 10) and the money.
  std::array<int, 3> treasureKinds() const;
  int treasureMoney() const;

 private:
  void begin();
  void emit(int kind, int slot = 0, int floor = 0, int place = 0, int value = 0);
  void sound(int s) { emit(ExpeditionEvent::sound, 0, 0, 0, s); }
  void music(int n) { emit(ExpeditionEvent::music, 0, 0, 0, n); }
  void banner(int b, bool shown) { emit(ExpeditionEvent::banner, 0, 0, shown ? 1 : 0, b); }
  bool acceptsButtons() const { return phase_ == running && !stopPrompt_ && !resumePrompt_; }

  // Construction.
  bool partyIsSound(const Stored& stored, bool resumed) const;
  void leaveForCastle();
  void buildFloors(const Stored& stored, bool resumed);
  void buildRows(const Stored& stored, bool resumed);
  void loadYusha(Yusha& y, const StoredHero& s);
  void settleTakings();
  void setupReached();

  // The loop and its parts.
  void advanceClips();
  void playMons(int f, int k);
  void stopMons(int f, int k);
  void play_loop();
  void clearSequence();
  void gameOverSequence();
  void treasureSequence();
  void departure();
  void startYusha(int slot);
  bool heroStep(std::size_t i);  // true when the expedition was cleared
  bool meetMons(Yusha& y);       // true when the hero stops at a monster
  void nextScan(Yusha& y);
  bool floorChange(Yusha& y);  // true when the expedition was cleared
  void yushaPlayLoop(Yusha& y);
  void fightAction(Yusha& y);
  void pickups(Yusha& y);
  void reachFloor(int f);
  void del_kasanariCheck();
  void addMoney(int value);
  void payTreasure();
  void endExpedition(int how);

  // Writes.
  void writeSave();
  void writeFloor();
  void writeHero(int slot);
  void writeAllHeroes();

  const GameTables& tables_;
  GameRandom& random_;
  ExpeditionSave* save_;
  std::vector<ExpeditionEvent> events_;
  long long tickNo_ = 0;

  Purse purse_;
  std::array<Yusha, 5> yusha_{};
  std::array<Floor, 11> floors_{};
  std::vector<int> startYushaArray_;  // slots, in walking order
  Result result_;

  int phase_ = running;
  int level_ = 1;
  int startYushaNum_ = 0;
  int toutatuZemoNo_ = 0;
  int moveDotti_ = 1;
  int speedFlg_ = 0;
  int startOKFlg_ = 0, startOKCnt_ = 0;
  int clearFlg_ = 0, clearCnt_ = 0;
  int gameOverFlg_ = 0, gameOverCnt_ = 0;
  int soSaveCnt_ = 0, soSaveFlg_ = 0;
  int floorSaveFlg_ = 0;
  int gekihaSoundFlg_ = 0, delSoundFlg_ = 0;
  bool rewardFlg_ = false;    // something was won this tick
  bool heroSaveFlg_ = false;  // a hero's row changed this tick
  int itemChuFlg_ = 0, itemChuCnt_ = 0;
  // Monster clips playing a blink or a fade: bit 4 * floor + slot.
  std::uint64_t playingMons_ = 0;
  bool healShown_ = false;
  int healFrame_ = 1;
  int kaifukuHalves_ = 0;  // the healing timer in half ticks (it grows by 2.5 at high speed)
  int healSlot_ = 0;
  int takaraStat_ = 0, takaraCnt_ = 0, takaraFrame_ = 1;
  int chestY_ = chestStartY;
  bool stopPrompt_ = false, resumePrompt_ = false;
};
