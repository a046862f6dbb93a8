/*
 * Drives RecordingSound with a hand-set clock and checks what it notes about plays and channels. A
 * channel's state is worked out from the clock when asked, so moving the time is enough to end a
 * sound.
 */
#include <gtest/gtest.h>

#include "platform/sound/RecordingSound.h"

namespace {

using platform::RecordingSound;
using Kind = RecordingSound::ChannelEvent::Kind;

TEST(RecordingSoundTest, ChannelsPlayForTheirKnownLengthOrUntilStopped) {
  double now = 1000;
  // Captured by reference, so assigning to now moves the recorder's time.
  RecordingSound rec([&] { return now; });
  rec.setDuration("Jingle", 500);
  auto jingle = rec.play("Jingle", 100, 2, 1.0);  // (500 - 100) * 2 ms
  // Must stay directly above the Loop call, whose line the recorder notes.
  const int loopLine = __LINE__ + 1;
  auto loop = rec.play("Loop", 30, 30000, 0.5);  // unknown length: until stopped
  auto click = rec.play("Click", 0, 1, 0.8);     // unknown length, once: over at once

  EXPECT_TRUE(jingle->playing());
  EXPECT_TRUE(loop->playing());
  EXPECT_FALSE(click->playing());
  now = 1799;
  EXPECT_TRUE(jingle->playing());
  // Started at 1000 and lasting 800 ms, the jingle is already over at exactly 1800.
  now = 1800;
  EXPECT_FALSE(jingle->playing());

  loop->setVolume(0.2);
  now = 2000;
  loop->stop();
  EXPECT_FALSE(loop->playing());
  const int loopId = rec.plays()[1].channel;
  EXPECT_EQ(rec.channelVolume(loopId), 0.2);
  // Jingle and Click ended by themselves, which adds no event.
  ASSERT_EQ(rec.events().size(), 2u);
  EXPECT_EQ(rec.events()[0].kind, Kind::SetVolume);
  EXPECT_EQ(rec.events()[1].kind, Kind::Stop);
  EXPECT_EQ(rec.events()[1].channel, loopId);
  EXPECT_EQ(rec.events()[1].atMs, 2000);

  const auto play = rec.playsOf("Loop").at(0);
  EXPECT_EQ(play.startMs, 30);
  EXPECT_EQ(play.plays, 30000);
  EXPECT_EQ(play.volume, 0.5);
  EXPECT_EQ(play.atMs, 1000);
  EXPECT_EQ(play.file, "RecordingSoundTest.cpp");
  EXPECT_EQ(play.line, loopLine);
}

TEST(RecordingSoundTest, KnowsOnlyTheNamesItIsGiven) {
  RecordingSound rec;
  EXPECT_TRUE(rec.has("Anything"));
  rec.setNames({"ClickSound"});
  EXPECT_TRUE(rec.has("ClickSound"));
  EXPECT_FALSE(rec.has("Anything"));
}

TEST(RecordingSoundTest, ChannelsOutliveTheRecorder) {
  std::shared_ptr<platform::SoundChannel> channel;
  {
    RecordingSound rec;
    channel = rec.play("Loop", 0, 30000, 1.0);
  }
  // The recorder is gone here, so the channel must work without it.
  channel->setVolume(0.5);
  channel->stop();
  EXPECT_FALSE(channel->playing());
}

}  // namespace
