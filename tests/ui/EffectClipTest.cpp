/*
 * Plays the animated clips of the layout library frame by frame and checks what their frames do:
 * hide, stop, move off-stage, swap children or call back to an owner. A test prepares the
 * contents, starts the clip with gotoAndPlay and then counts ticks. A playing clip moves one frame
 * per tick, so n ticks after gotoAndPlay(f) it stands on frame f + n unless it stops or wraps on
 * the way. The last tests look at what frame 1 prepares in picture holders, cards and layout
 * scaffolding.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/TempDir.h"
#include "platform/display/Picture.h"
#include "platform/display/TextField.h"
#include "ui/BorderText.h"
#include "ui/DHidari.h"
#include "ui/DMigi.h"
#include "ui/Gani.h"
#include "ui/Ishiani.h"
#include "ui/ItemAni.h"
#include "ui/PicHolder.h"
#include "ui/PicHolder2.h"
#include "ui/SoubiCard.h"
#include "ui/StoryPageTurn.h"
#include "ui/TreasureChest.h"
#include "ui/UiLibrary.h"

namespace {

using platform::Clip;

class EffectClipTest : public UiLibraryTest {};

TEST_F(EffectClipTest, EverySymbolCanBeCreated) {
  // The names come from the library itself, so a newly added symbol is covered without touching
  // this test. EXPECT lets the loop go on and name each symbol that fails.
  for (const std::string& name : lib.symbolNames()) {
    EXPECT_NO_THROW(lib.create(name)) << name;
  }
}

TEST_F(EffectClipTest, PopUpClipsIdleAtFrameOneAndReturnThereByThemselves) {
  // Contents are set while the clips are idle, as the checks at the end need to find them
  // unchanged after two full runs.
  std::vector<std::pair<const char*, Clip*>> popups;
  auto* gani = make<Gani>("Gani");
  gani->_in->setText(350);
  popups.push_back({"Gani", gani});
  auto* hidari = make<DHidari>("DHidari");
  hidari->_in->setText(12);
  popups.push_back({"DHidari", hidari});
  auto* migi = make<DMigi>("DMigi");
  migi->_in->setText(8);
  popups.push_back({"DMigi", migi});
  auto* ishi = make<Ishiani>("Ishiani");
  ishi->_in->setText(5, 3);
  popups.push_back({"Ishiani", ishi});
  auto* item = make<ItemAni>("ItemAni");
  item->_in->gotoAndStop(2);
  popups.push_back({"ItemAni", item});

  for (auto [name, clip] : popups) {
    SCOPED_TRACE(name);
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_FALSE(clip->isPlaying());
    EXPECT_FALSE(clip->visible);
    const int last = clip->totalFrames();
    EXPECT_GE(last, 15);
    EXPECT_LE(last, 30);

    // Twice in a row: a clip that came back must be reusable.
    for (int round = 0; round < 2; ++round) {
      clip->visible = true;
      // Starts at frame 2 because frame 1 would hide and stop the clip at once.
      clip->gotoAndPlay(2);
      auto* inner = clip->child("_in");
      // With 20 frames, 10 ticks lead from frame 2 to 12, and the next 20 - 2 - 10 = 8 lead to
      // frame 20. The split also adds up for odd lengths, where the half is rounded down.
      tick(last / 2);
      EXPECT_TRUE(clip->visible);
      EXPECT_LT(inner->y, 0) << "the label rises";
      tick(last - 2 - last / 2);
      EXPECT_EQ(clip->currentFrame(), last);
      EXPECT_TRUE(clip->visible);
      EXPECT_LT(inner->alpha, 0.5) << "the label fades out";
      // One tick past the last frame wraps to frame 1, which hides and stops the clip, so the
      // owner has nothing to clean up.
      tick();
      EXPECT_EQ(clip->currentFrame(), 1);
      EXPECT_FALSE(clip->isPlaying());
      EXPECT_FALSE(clip->visible);
      tick(3);
      EXPECT_EQ(clip->currentFrame(), 1);
    }
  }
  // The prepared contents survive the animation.
  EXPECT_EQ(item->_in->currentFrame(), 2);
  // Kind 3 was set before the runs, so the mark must still show frame 3.
  EXPECT_EQ(ishi->_in->tani()->currentFrame(), 3);
}

// Owners place these clips in their own layouts; placed at a visible spot they
// must still start idle, because the clip's frame 1 has the last word.
TEST_F(EffectClipTest, ClipsPlacedInALayoutStartIdle) {
  struct Case {
    const char* symbol;
    bool stopped;  // frame 1 also stops it (the scaffolding only hides itself)
    bool parked;   // frame 1 moves it off-stage
  };
  const Case cases[] = {
      {"Gani", true, false},          {"DHidari", true, false},       {"DMigi", true, false},
      {"Ishiani", true, false},       {"ItemAni", true, false},       {"BuyEffect", true, false},
      {"LvUpEffect", true, false},    {"ItemUseEffect", true, false}, {"OneShotBanner", true, true},
      {"EditorHidden", false, false}, {"AdMarker", false, false}};
  nlohmann::json children = nlohmann::json::array();
  for (const Case& c : cases) {
    // Each child is named after its symbol, so the loop below can find it by the same string. It
    // is placed visible on purpose, to give frame 1 something to override.
    children.push_back(
        {{"name", c.symbol}, {"symbol", c.symbol}, {"x", 100}, {"y", 200}, {"visible", true}});
  }
  TempDir dir;
  const auto file = dir.path() / "placed.json";
  TempDir::writeFile(
      file, nlohmann::json{{"symbols", {{"UiPlacedClips", {{"children", children}}}}}}.dump());
  // Loading adds the test's symbol to the library already in use, so its children can refer to the
  // real clips.
  lib.loadFile(file);
  lib.validate();

  Clip* holder = make("UiPlacedClips");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.symbol);
    auto* clip = holder->childAs<Clip>(c.symbol);
    ASSERT_NE(clip, nullptr);
    EXPECT_FALSE(clip->visible);
    EXPECT_EQ(clip->currentFrame(), 1);
    // For the other two clips frame 1 only hides, so their playing state is left unchecked.
    if (c.stopped) {
      EXPECT_FALSE(clip->isPlaying());
    }
    // Parking changes x alone: the banner keeps y 200 from the layout, just like the rest.
    EXPECT_EQ(clip->x, c.parked ? platform::kParkX : 100);
    EXPECT_EQ(clip->y, 200);
  }
}

TEST_F(EffectClipTest, DamageNumbersDriftToTheirOwnSide) {
  auto* hidari = make<DHidari>("DHidari");
  auto* migi = make<DMigi>("DMigi");
  // The casts give the list one common element type, which a braced list in a range for needs.
  for (Clip* c : {static_cast<Clip*>(hidari), static_cast<Clip*>(migi)}) {
    c->visible = true;
    c->gotoAndPlay(2);
  }
  tick(10);
  EXPECT_LT(hidari->_in->x, 0);
  EXPECT_GT(migi->_in->x, 0);
}

TEST_F(EffectClipTest, SelfHidingOneShots) {
  struct Case {
    const char* symbol;
    bool showsItself;  // on frame 2
  };
  for (const Case& c :
       {Case{"BuyEffect", false}, Case{"LvUpEffect", true}, Case{"ItemUseEffect", true}}) {
    SCOPED_TRACE(c.symbol);
    Clip* clip = make(c.symbol);
    EXPECT_FALSE(clip->visible);
    EXPECT_FALSE(clip->isPlaying());
    clip->gotoAndPlay(2);
    // BuyEffect stays hidden on frame 2, so its owner has to show it. The next line does that for
    // all three, so that the hiding at the end can be seen.
    EXPECT_EQ(clip->visible, c.showsItself);
    clip->visible = true;
    // From frame 2 this reaches the last frame, where the clip must still be visible. The tick
    // after it wraps to frame 1.
    tick(clip->totalFrames() - 2);
    EXPECT_TRUE(clip->visible);
    tick();
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_FALSE(clip->visible);
    EXPECT_FALSE(clip->isPlaying());
  }
}

TEST_F(EffectClipTest, ItemUseEffectShowsTheItemByFrame) {
  Clip* effect = make("ItemUseEffect");
  auto* in = effect->childAs<Clip>("_in");
  ASSERT_NE(in, nullptr);
  EXPECT_FALSE(in->isPlaying());
  in->gotoAndStop(2);
  effect->gotoAndPlay(2);
  tick(5);
  // The item is picked by the inner clip's frame, and playing the outer effect must not reset or
  // advance it.
  EXPECT_EQ(in->currentFrame(), 2);
}

TEST_F(EffectClipTest, HealingEffectStopsAndHidesOnFrame15) {
  Clip* heal = make("HealEffect");
  // The expedition screen stops and hides it at construction...
  heal->stop();
  heal->visible = false;
  // ...and shows it and plays it from frame 1 when a healing item is used.
  heal->visible = true;
  heal->gotoAndPlay(1);
  // 13 ticks from frame 1 give frame 14, the last visible one. Unlike the pop-ups, this clip then
  // stays on frame 15 and does not return to frame 1.
  tick(13);
  EXPECT_EQ(heal->currentFrame(), 14);
  EXPECT_TRUE(heal->visible);
  tick();
  EXPECT_EQ(heal->currentFrame(), 15);
  EXPECT_FALSE(heal->visible);
  EXPECT_FALSE(heal->isPlaying());
  tick(5);
  EXPECT_EQ(heal->currentFrame(), 15);
}

TEST_F(EffectClipTest, BannerParksItselfAndComesToTheCentre) {
  Clip* banner = make("OneShotBanner");
  // Used for both resting places, frame 1 before the run and frame 19 after it, as the banner must
  // look the same in each.
  auto parked = [&] {
    EXPECT_FALSE(banner->visible);
    EXPECT_EQ(banner->x, platform::kParkX);
    EXPECT_FALSE(banner->isPlaying());
  };
  parked();
  banner->gotoAndPlay(2);
  EXPECT_TRUE(banner->visible);
  EXPECT_EQ(banner->x, 320);
  EXPECT_EQ(banner->y, 480);
  // 2 + 16 = 18, the last frame on show. The next one parks the banner and it stays there.
  tick(16);
  EXPECT_EQ(banner->currentFrame(), 18);
  EXPECT_TRUE(banner->visible);
  tick();
  EXPECT_EQ(banner->currentFrame(), 19);
  parked();
  tick(3);
  EXPECT_EQ(banner->currentFrame(), 19);
}

TEST_F(EffectClipTest, TreasureChestShowsTheSecondContentsOnlyAtStage10) {
  auto* chest = make<TreasureChest>("TreasureChest");
  int stage = 0;
  // Captured by reference, so changing stage in the loop is enough for the chest to see the new
  // level.
  chest->stageSource = [&] { return stage; };
  // One chest reused across levels, as the expedition screen does.
  for (auto [level, contents] : {std::pair{3, 1}, {10, 2}, {1, 1}, {9, 1}, {10, 2}, {5, 1}}) {
    SCOPED_TRACE(level);
    stage = level;
    // Both pictures of the chest need the level's frame, since the second replaces the first while
    // the clip plays.
    chest->takara1->gotoAndStop(level);
    chest->takara2->gotoAndStop(level);
    chest->gotoAndPlay(1);
    EXPECT_TRUE(chest->takara1->visible);
    EXPECT_FALSE(chest->takara2->visible);
    // Frames 1 to 3 show the first picture. The swap comes on frame 4, and the contents appear
    // with it.
    tick(2);
    EXPECT_TRUE(chest->takara1->visible);
    tick();
    EXPECT_EQ(chest->currentFrame(), 4);
    EXPECT_FALSE(chest->takara1->visible);
    EXPECT_TRUE(chest->takara2->visible);
    EXPECT_TRUE(chest->nakami->visible);
    EXPECT_EQ(chest->nakami->currentFrame(), contents);
    // More ticks than the clip has frames left, to show that it holds on frame 24 and does not
    // wrap.
    tick(30);
    EXPECT_EQ(chest->currentFrame(), 24);
    EXPECT_FALSE(chest->isPlaying());
    EXPECT_EQ(chest->takara2->currentFrame(), level);
    EXPECT_EQ(chest->nakami->currentFrame(), contents);
  }
}

TEST_F(EffectClipTest, ChestWithoutAStageSourceShowsTheFirstContents) {
  auto* chest = make<TreasureChest>("TreasureChest");
  tick(5);
  // With no stageSource set, the chest must not call it, and falls back to the contents used below
  // level 10.
  EXPECT_EQ(chest->nakami->currentFrame(), 1);
}

TEST_F(EffectClipTest, StoryPageTurnCallsItsHolderOnFrames14And28) {
  auto* turn = make<StoryPageTurn>("StoryPageTurn");
  // Done before the callbacks are set, so this jump cannot put anything in the log.
  turn->gotoAndStop(28);  // the story popup's construction
  std::vector<std::pair<std::string, int>> log;
  int t = 0;
  turn->onChange = [&] { log.push_back({"change", t}); };
  turn->onEnd = [&] {
    log.push_back({"end", t});
    // The clip must already be stopped when the owner is called.
    EXPECT_FALSE(turn->isPlaying());
  };
  auto run = [&](int ticks) {
    for (int i = 0; i < ticks; ++i) {
      // Counted before the tick, so a callback during the nth tick is logged with n.
      ++t;
      tick();
    }
  };
  // Opening: from frame 15 it only ends.
  turn->gotoAndPlay(15);
  // Frame 28 is 28 - 15 = 13 ticks away, and frame 14 is already behind, so onChange stays silent.
  // The 7 spare ticks would reveal a second call.
  run(20);
  EXPECT_EQ(log, (std::vector<std::pair<std::string, int>>{{"end", 13}}));
  EXPECT_EQ(turn->currentFrame(), 28);

  // A tap: the whole turn.
  log.clear();
  t = 0;
  turn->gotoAndPlay(1);
  run(40);
  // From frame 1, frame 14 comes after 13 ticks and frame 28 after 27.
  EXPECT_EQ(log, (std::vector<std::pair<std::string, int>>{{"change", 13}, {"end", 27}}));
  EXPECT_EQ(turn->currentFrame(), 28);
}

TEST_F(EffectClipTest, DayBannerShowsTheDayOnFrame9AndStops) {
  Clip* banner = make("DayBanner");
  auto* day = banner->childAs<Clip>("day_mc");
  ASSERT_NE(day, nullptr);
  ASSERT_NE(day->childAs<platform::TextField>("day_txt1"), nullptr);
  ASSERT_NE(day->childAs<platform::TextField>("day_txt2"), nullptr);
  for (int round = 0; round < 2; ++round) {
    EXPECT_FALSE(day->visible);
    // 1 + 7 = 8, the last frame without the day. The eighth tick reaches frame 9.
    tick(7);
    EXPECT_FALSE(day->visible);
    tick();
    EXPECT_EQ(banner->currentFrame(), 9);
    EXPECT_TRUE(day->visible);
    EXPECT_FALSE(banner->isPlaying());
    tick(5);
    EXPECT_EQ(banner->currentFrame(), 9);
    // Going back to frame 1 must hide the day again, which the second round checks first.
    banner->gotoAndPlay(1);
  }
}

TEST_F(EffectClipTest, PictureHoldersPutAnEmptyPictureWhereThePlaceholderWas) {
  struct Case {
    const char* symbol;
    double x, y;
    bool dummyKeptHidden;
  };
  const Case cases[] = {{"PicHolder", 1, 1, false},
                        {"PicHolderCentered", -25, -25, false},
                        {"PicHolder2", 1, 1, true},
                        {"SoubiCard", 1, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.symbol);
    // All four symbols are made as PicHolder, the type that holds the shared picture, whatever
    // more their own class adds.
    auto* holder = make<PicHolder>(c.symbol);
    ASSERT_NE(holder->bitmap, nullptr);
    EXPECT_EQ(holder->child("bitmap"), holder->bitmap);
    // The picture starts without an image and only marks the place and the depth where one will be
    // shown.
    EXPECT_EQ(holder->bitmap->image(), nullptr);
    EXPECT_EQ(holder->bitmap->x, c.x);
    EXPECT_EQ(holder->bitmap->y, c.y);
    auto* dummy = holder->child("dummy");
    // PicHolder2 keeps its placeholder as a hidden child, while the others remove it, so a lookup
    // by name gives null there.
    if (c.dummyKeptHidden) {
      ASSERT_NE(dummy, nullptr);
      EXPECT_FALSE(dummy->visible);
    } else {
      EXPECT_EQ(dummy, nullptr);
    }
  }
}

TEST_F(EffectClipTest, PairHolderStacksItsSecondPictureAboveTheFirst) {
  auto* pair = make<PicHolder2>("PicHolder2");
  ASSERT_NE(pair->bitmap2, nullptr);
  EXPECT_EQ(pair->bitmap2->x, 1);
  EXPECT_EQ(pair->bitmap2->y, 1);
  // Exactly one step higher, so no other child can come between the two pictures.
  EXPECT_EQ(pair->indexOf(pair->bitmap2), pair->indexOf(pair->bitmap) + 1);
}

TEST_F(EffectClipTest, EquipmentCardKeepsItsTextsAboveThePicture) {
  auto* card = make<SoubiCard>("SoubiCard");
  ASSERT_NE(card->hp_name, nullptr);
  ASSERT_NE(card->rank_name, nullptr);
  // A lower index is drawn earlier, so the picture has to come before both texts or it would cover
  // them.
  EXPECT_LT(card->indexOf(card->bitmap), card->indexOf(card->hp_name));
  EXPECT_LT(card->indexOf(card->bitmap), card->indexOf(card->rank_name));
}

TEST_F(EffectClipTest, EditorScaffoldingPreparesItselfOnFrame1) {
  EXPECT_FALSE(make("EditorHidden")->visible);
  Clip* ad = make("AdMarker");
  EXPECT_FALSE(ad->visible);
  // The marker is hidden but still has its size, so the space it stands for can be measured.
  EXPECT_EQ(ad->localBounds().width, 300);
  EXPECT_EQ(ad->localBounds().height, 250);
  EXPECT_EQ(make("EditorClear")->alpha, 0);
  EXPECT_EQ(make("EditorOpaque")->alpha, 1);
  EXPECT_EQ(make("EditorInRemoved")->child("_in"), nullptr);
  EXPECT_EQ(make("EditorDummyRemoved")->child("dummy"), nullptr);
  Clip* panel = make("EditorClearPanel");
  EXPECT_EQ(panel->child("haikei")->alpha, 0);
  auto* in = panel->childAs<Clip>("_in");
  ASSERT_NE(in, nullptr);
  // If the inner clip were playing, three ticks would have moved it off frame 1.
  tick(3);
  EXPECT_FALSE(in->isPlaying());
  EXPECT_EQ(in->currentFrame(), 1);
}

}  // namespace
