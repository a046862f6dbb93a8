#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "expedition/model/FloorPlaces.h"
#include "state/ExpeditionRecord.h"

// The expedition's fixed numbers: walking, timing, the clip lengths the rules
// wait for, and the phases and endings. Positions are whole stage units in
// the coordinates of the section a figure stands in; fades are whole ticks.
struct ExpeditionNumbers {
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

  // Phases: only `running` takes the stop button; the items are taken in
  // `prompt` too, and the speed button in every phase.
  enum Phase { running, prompt, ending, ended, toCastle };
  // How an expedition ended.
  enum Ending { notEnded, cleared, lost, stopped, abandoned, noHero };
};

// One expedition's whole state as plain data: the party, the ten floors with
// their monsters and item places, what has been won, and the screen's
// counters. The set-up, the rules and the flow work on it; the screen reads it.
struct ExpeditionState : ExpeditionNumbers {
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

  long long tickNo = 0;
  PurseRecord purse;
  std::array<Yusha, 5> yusha{};
  std::array<Floor, 11> floors{};
  std::vector<int> startYushaArray;  // slots, in walking order
  Result result;

  int phase = running;
  int level = 1;
  int startYushaNum = 0;
  int toutatuZemoNo = 0;
  int moveDotti = 1;
  int speedFlg = 0;
  int startOKFlg = 0, startOKCnt = 0;
  int clearFlg = 0, clearCnt = 0;
  int gameOverFlg = 0, gameOverCnt = 0;
  int soSaveCnt = 0, soSaveFlg = 0;
  int floorSaveFlg = 0;
  int gekihaSoundFlg = 0, delSoundFlg = 0;
  bool rewardFlg = false;    // something was won this tick
  bool heroSaveFlg = false;  // a hero's row changed this tick
  int itemChuFlg = 0, itemChuCnt = 0;
  // Monster clips playing a blink or a fade: bit 4 * floor + slot.
  std::uint64_t playingMons = 0;
  bool healShown = false;
  int healFrame = 1;
  int kaifukuHalves = 0;  // the healing timer in half ticks (it grows by 2.5 at high speed)
  int healSlot = 0;
  int takaraStat = 0, takaraCnt = 0, takaraFrame = 1;
  int chestY = chestStartY;
  bool stopPrompt = false, resumePrompt = false;

  // Only a running expedition with no prompt up takes the stop button.
  bool acceptsButtons() const { return phase == running && !stopPrompt && !resumePrompt; }
  // The items are taken until the expedition is cleared, lost or ended,
  // with a prompt up too.
  bool acceptsItems() const {
    return (phase == running || phase == prompt) && clearFlg == 0 && gameOverFlg == 0;
  }
};
