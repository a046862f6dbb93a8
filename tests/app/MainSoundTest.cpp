/*
 * Drives MainSound against a recording sound back end and a settings store in a temporary folder,
 * so that each play, stop and volume can be read back as data. The tests set soundNg in the store,
 * call soundSet to turn it into volume presets, then ask for music by number or play effects
 * through the members of MainSound. Music keeps a current number and channel between calls, so the
 * order of calls matters, while effects leave the channel alone. A last test feeds the asset names
 * to the SDL mixer back end to prove that the sound files load.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/MainSound.h"
#include "platform/TempDir.h"
#include "platform/sdl/SdlMixerSound.h"
#include "platform/sound/RecordingSound.h"
#include "platform/store/Store.h"

namespace {

using platform::RecordingSound;
using Kind = RecordingSound::ChannelEvent::Kind;

// The order of the members is needed: the store takes its path from dir, the recorder's clock
// reads nowMs, and main works on both rec and so. They are built from top to bottom and destroyed
// in reverse.
class MainSoundTest : public ::testing::Test {
 protected:
  // Sound on or off as the settings leave it, then Main's start-up soundSet.
  void start(int soundNg = 0) {
    // 0 means sound on and 1 means sound off. The setting has no effect until soundSet reads it.
    so.set("soundNg", soundNg);
    main.soundSet();
    // Start-up events are dropped here, so plays()[0] in a test is the first sound the test itself
    // asked for.
    rec.clear();
  }
  // Counts since the last rec.clear(), so a result of 1 also proves that a channel was not stopped
  // twice.
  int stops(int channel) const {
    return static_cast<int>(std::count_if(rec.events().begin(), rec.events().end(), [&](auto& e) {
      return e.channel == channel && e.kind == Kind::Stop;
    }));
  }

  TempDir dir;
  platform::Store so{"zemo", dir.path()};
  double nowMs = 0;
  // The clock is read through the lambda at each event, so a test moves time by assigning nowMs; a
  // play made after nowMs = 5000 carries atMs 5000.
  RecordingSound rec{[this] { return nowMs; }};
  MainSound main{rec, so};
};

TEST_F(MainSoundTest, EachMusicNumberPlaysItsRow) {
  struct Row {
    int number;
    const char* asset;  // nullptr: no music
    double volume;
    int plays;
  };
  const Row rows[] = {
      {1, "Main1Sound", 0.6, 30000},
      {2, "Main2Sound", 0.6, 1},
      {3, "Main3Sound", 0.6, 30000},
      {4, nullptr, 0, 0},
      {5, "Main5Sound", 1, 1},
      {6, "Main6Sound", 1, 30000},
      {7, "Main7Sound", 0.6, 1},
      {8, "Main8Sound", 1, 1},
      {9, nullptr, 0, 0},
      {10, nullptr, 0, 0},
      {11, "GSound1", 0.5, 30000},
      {14, "GSound4", 0.5, 30000},
      {15, "GSound5", 0.7, 30000},
      {16, "GSound6", 0.5, 30000},
      {20, "GSound10", 0.5, 30000},
      {21, nullptr, 0, 0},
  };
  start();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.number);
    // Going through 0 makes each row a real change of number, and the clear below then removes the
    // stop that silencing the previous row recorded.
    main.setMainSound(0);
    rec.clear();
    main.setMainSound(row.number);
    // The number is kept even where it has no music, as with 4 or 21.
    EXPECT_EQ(main.mainSoundFlg, row.number);
    if (row.asset == nullptr) {
      EXPECT_TRUE(rec.plays().empty());
      EXPECT_EQ(main.mainChannel, nullptr);
      continue;
    }
    // An assertion, because the next line indexes the list and must not run when it is empty.
    ASSERT_EQ(rec.plays().size(), 1u);
    const auto& play = rec.plays()[0];
    EXPECT_EQ(play.name, row.asset);
    EXPECT_EQ(play.startMs, 30);
    EXPECT_EQ(play.plays, row.plays);
    EXPECT_EQ(play.volume, row.volume);
    EXPECT_EQ(main.musicVolume, row.volume);
    EXPECT_NE(main.mainChannel, nullptr);
    EXPECT_TRUE(std::ranges::count(MainSound::assetNames(), row.asset));
  }
}

TEST_F(MainSoundTest, SameNumberGoesOnAnd99Restarts) {
  start();
  main.setMainSound(1);
  // The channel number is copied now, because lastPlay() moves on with the next play.
  const int first = rec.lastPlay()->channel;

  main.setMainSound(1);
  EXPECT_EQ(rec.plays().size(), 1u);
  EXPECT_EQ(stops(first), 0);

  // Time moves on so that the restart can be told from the first play by its atMs.
  nowMs = 5000;
  main.setMainSound(99);
  EXPECT_EQ(stops(first), 1);
  EXPECT_FALSE(rec.channelPlaying(first));
  ASSERT_EQ(rec.plays().size(), 2u);
  EXPECT_EQ(rec.plays()[1].name, "Main1Sound");
  EXPECT_EQ(rec.plays()[1].startMs, 30);
  EXPECT_EQ(rec.plays()[1].atMs, 5000);
  // 99 is a command and is never stored: the flag still says 1, which is how the restart finds
  // Main1Sound.
  EXPECT_EQ(main.mainSoundFlg, 1);
  EXPECT_TRUE(rec.channelPlaying(rec.plays()[1].channel));

  // A new number stops the old music before the new one starts.
  main.setMainSound(3);
  EXPECT_EQ(stops(rec.plays()[1].channel), 1);
  EXPECT_EQ(rec.lastPlay()->name, "Main3Sound");

  // 0 is silence, and 99 then keeps the silence.
  main.setMainSound(0);
  EXPECT_EQ(stops(rec.lastPlay()->channel), 1);
  EXPECT_EQ(main.mainChannel, nullptr);
  main.setMainSound(99);
  EXPECT_EQ(main.mainSoundFlg, 0);
  // Three plays in all: music 1, its restart and music 3. Neither 0 nor 99 after it added one.
  EXPECT_EQ(rec.plays().size(), 3u);
}

TEST_F(MainSoundTest, SoundOffChangesMusicSilentlyAndOnBringsItInAtHalf) {
  start(1);
  main.setMainSound(1);
  main.setMainSound(15);
  ASSERT_EQ(rec.plays().size(), 2u);
  // Muted music is still started, at volume 0. That running channel is what lets the sound come on
  // later without a restart.
  EXPECT_EQ(rec.plays()[0].volume, 0);
  EXPECT_EQ(rec.plays()[1].name, "GSound5");
  EXPECT_EQ(rec.plays()[1].volume, 0);
  const int channel = rec.plays()[1].channel;

  so.set("soundNg", 0);
  main.soundSet();
  // soundSet gives the running channel the general preset of 0.5, not the 0.7 that belongs to
  // GSound5.
  EXPECT_EQ(rec.channelVolume(channel), 0.5);
  EXPECT_EQ(rec.plays().size(), 2u);  // no restart

  // The music's own volume comes back with the next restart.
  main.setMainSound(99);
  EXPECT_EQ(rec.lastPlay()->volume, 0.7);
}

TEST_F(MainSoundTest, SoundSetPresetsAndWritesNothing) {
  struct Case {
    int soundNg;
    int chudan;
    double music, click, ng, v70, v100;
  };
  // Both flags must be 0 for sound. Either one alone brings all five volumes to 0, so the last
  // three cases expect the same result.
  for (Case c : {Case{0, 0, 0.5, 0.8, 0.7, 0.7, 1}, Case{1, 0, 0, 0, 0, 0, 0},
                 Case{0, 1, 0, 0, 0, 0, 0}, Case{1, 1, 0, 0, 0, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << "soundNg " << c.soundNg << " chudan " << c.chudan);
    so.set("soundNg", c.soundNg);
    main.soundSet(c.chudan);
    EXPECT_EQ(main.musicVolume, c.music);
    EXPECT_EQ(main.clickVolume, c.click);
    EXPECT_EQ(main.ngVolume, c.ng);
    EXPECT_EQ(main.volume70, c.v70);
    EXPECT_EQ(main.volume100, c.v100);
  }
  // Presets are no store writes: the store is flushed by the game's own writes.
  EXPECT_FALSE(std::filesystem::exists(so.path()));
  // A non-numeric setting reads as 0: sound on.
  so.set("soundNg", "off");
  main.soundSet();
  EXPECT_EQ(main.musicVolume, 0.5);
}

TEST_F(MainSoundTest, BackgroundSilencesAndReturnRestartsTheMusic) {
  start();
  main.setMainSound(3);
  const int before = rec.lastPlay()->channel;

  // Going to the background.
  main.stopMusic();
  // The order for leaving is stopMusic, then soundSet(1), which mutes whatever is played while
  // away.
  main.soundSet(1);
  EXPECT_EQ(stops(before), 1);
  EXPECT_EQ(main.mainChannel, nullptr);
  // stopMusic drops the channel but keeps the number, since a later 99 needs it to know what to
  // restart.
  EXPECT_EQ(main.mainSoundFlg, 3);
  main.clickSound.play();
  EXPECT_EQ(rec.lastPlay()->volume, 0);
  // Music asked for while away stays silent too.
  main.setMainSound(5);
  EXPECT_EQ(rec.lastPlay()->volume, 0);
  // The request for 5 replaced the remembered number, so 3 is asked for again before the return.
  main.setMainSound(3);

  // Coming back.
  main.soundSet();
  // The presets must be back before the restart, or the music would start at volume 0. The restart
  // then uses the row's own 0.6 instead of the preset 0.5.
  main.setMainSound(99);
  EXPECT_EQ(rec.lastPlay()->name, "Main3Sound");
  EXPECT_EQ(rec.lastPlay()->volume, 0.6);
  EXPECT_TRUE(rec.channelPlaying(rec.lastPlay()->channel));
}

TEST_F(MainSoundTest, EachEffectPlaysOnceAtItsPresetAndOffset) {
  struct Row {
    // A pointer to member, so that one loop can play each effect of the same MainSound object.
    MainSound::Effect MainSound::*effect;
    const char* asset;
    double volume;  // with the sound on
    double offsetMs;
  };
  const Row rows[] = {
      {&MainSound::clickSound, "ClickSound", 0.8, 0},
      {&MainSound::ngSound, "NGSound", 0.7, 0},
      {&MainSound::hanasuSound, "HanasuSound", 1, 0},
      {&MainSound::soubiSound, "SoubiSound", 1, 0},
      {&MainSound::paySound, "PaySound", 1, 0},
      {&MainSound::rankUpSound, "RankUpSound", 0.7, 0},
      {&MainSound::kyokaOKSound, "KyokaOKSound", 1, 0},
      {&MainSound::kougekiSound, "KougekiSound", 1, 0},
      {&MainSound::dameSound, "DameSound", 1, 0},
      {&MainSound::gekihaSound, "GekihaSound", 1, 100},
      {&MainSound::delSound, "DelSound", 0.7, 100},
      {&MainSound::iemGetSound, "IemGetSound", 1, 0},
      {&MainSound::ishiGetSound, "IshiGetSound", 1, 0},
      {&MainSound::kaihukuSound, "KaihukuSound", 1, 0},
      {&MainSound::ekisuSound, "EkisuSound", 1, 0},
      {&MainSound::kekkaItemSound, "KekkaItemSound", 1, 30},
      {&MainSound::kekkaOKSound, "KekkaOKSound", 1, 30},
      {&MainSound::e2Sound, "E2", 1, 0},
      {&MainSound::e3Sound, "E3", 1, 0},
      {&MainSound::e4Sound, "E4", 1, 0},
  };
  struct State {
    int soundNg;
    int chudan;
    bool audible;
  };
  // Each way of silencing is tried alone. A silenced effect is still recorded as one play, with
  // volume 0.
  for (State s : {State{0, 0, true}, State{1, 0, false}, State{0, 1, false}}) {
    so.set("soundNg", s.soundNg);
    main.soundSet(s.chudan);
    for (const Row& row : rows) {
      SCOPED_TRACE(testing::Message()
                   << row.asset << " soundNg " << s.soundNg << " chudan " << s.chudan);
      rec.clear();
      (main.*row.effect).play();
      ASSERT_EQ(rec.plays().size(), 1u);
      const auto& play = rec.plays()[0];
      EXPECT_EQ(play.name, row.asset);
      EXPECT_EQ(play.startMs, row.offsetMs);
      EXPECT_EQ(play.plays, 1);
      EXPECT_EQ(play.volume, s.audible ? row.volume : 0);
      // The recorder names the code that played the effect, not MainSound.
      EXPECT_EQ(play.file, "MainSoundTest.cpp");
      // The last test loads just the names in this list, so an effect missing from it would escape
      // the decoding check.
      EXPECT_TRUE(std::ranges::count(MainSound::assetNames(), row.asset));
    }
  }
  EXPECT_EQ(main.mainChannel, nullptr);  // effects never touch the music
}

// Every asset Main plays is in the build and decodes: a name that the sound
// generator spells differently stops start-up instead of going unheard.
TEST(MainSoundAssets, EveryAssetIsGeneratedAndDecodes) {
  const std::filesystem::path dir = std::filesystem::path(ZEMO_GEN_ASSETS) / "sound";
  if (!std::filesystem::exists(dir)) GTEST_SKIP() << "no generated sounds in " << dir;
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  // SDL picks its audio driver from the environment when it opens, so the dummy driver is set
  // around this construction and removed right after. No sound hardware is needed.
  platform::SdlMixerSound sound(dir, MainSound::assetNames());
  ::unsetenv("SDL_AUDIODRIVER");
  ASSERT_FALSE(sound.silent());
  sound.finishDecoding();
  EXPECT_TRUE(sound.play("Main1Sound", 30, 30000, 0.5)->playing());
}

}  // namespace
