#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <SDL2/SDL.h>

#include "platform/TempDir.h"
#include "platform/library/AssetError.h"
#include "platform/log/Log.h"
#include "platform/sdl/SdlMixerSound.h"

namespace {

using platform::AssetError;
using platform::SdlMixerSound;

constexpr int kRate = 44100;
// 100 ms of mono where sample i holds i + 1: every sample is different and
// none is silent, so the device output shows exactly which samples were
// played, in which order.
constexpr int kFrames = 4410;

void put16(std::string& out, std::uint16_t v) {
  out += static_cast<char>(v & 0xff);
  out += static_cast<char>(v >> 8);
}
void put32(std::string& out, std::uint32_t v) {
  put16(out, static_cast<std::uint16_t>(v & 0xffff));
  put16(out, static_cast<std::uint16_t>(v >> 16));
}

// A 16-bit mono PCM WAV file at the device's rate, so it is mixed unconverted.
void writeRampWav(const std::filesystem::path& path) {
  std::string data;
  for (int i = 0; i < kFrames; ++i) put16(data, static_cast<std::uint16_t>(i + 1));
  std::string wav = "RIFF";
  put32(wav, static_cast<std::uint32_t>(36 + data.size()));
  wav += "WAVEfmt ";
  put32(wav, 16);
  put16(wav, 1);
  put16(wav, 1);
  put32(wav, kRate);
  put32(wav, kRate * 2);
  put16(wav, 2);
  put16(wav, 16);
  wav += "data";
  put32(wav, static_cast<std::uint32_t>(data.size()));
  wav += data;
  TempDir::writeFile(path, wav);
}

// Runs the mixer on SDL's disk driver: the mixed output lands in a file, fast.
class SdlMixerSoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Log::setConsoleLevel(platform::Log::Level::Error);
    output_ = dir_.path() / "out.raw";
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", output_.c_str(), 1);
    ::setenv("SDL_DISKAUDIODELAY", "1", 1);
    writeRampWav(dir_.path() / "Ramp.wav");
  }
  void TearDown() override {
    ::unsetenv("SDL_AUDIODRIVER");
    ::unsetenv("SDL_DISKAUDIOFILE");
    ::unsetenv("SDL_DISKAUDIODELAY");
    platform::Log::setConsoleLevel(platform::Log::Level::Warn);
  }

  // How long a wait for the device may take before the test gives up: long
  // enough for a loaded machine, since a passing run never waits it out.
  static constexpr std::chrono::seconds kPatience{120};

  // Polls `done` until it holds or the patience runs out.
  template <typename Done>
  static bool waitFor(Done done) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  // Waits until the channel has ended and everything it played is in the
  // file: the buffer holding the sound's end is written whole once the file
  // ends in silence after a sound (the ramp holds no silent sample).
  void waitUntilDone(const platform::SoundChannel& channel) const {
    ASSERT_TRUE(waitFor([&] { return !channel.playing(); })) << "sound never ended";
    ASSERT_TRUE(waitFor([&] {
      const std::vector<std::int16_t> all = samples();
      return !all.empty() && all.back() == 0 &&
             std::any_of(all.begin(), all.end(), [](std::int16_t v) { return v != 0; });
    })) << "the sound's end never reached the device output";
  }

  // Waits until the device has written at least `bytes` of output.
  void waitForOutput(std::uintmax_t bytes) const {
    const bool reached = waitFor([&] {
      std::error_code ec;
      return std::filesystem::file_size(output_, ec) >= bytes && !ec;
    });
    ASSERT_TRUE(reached) << "device output stuck below " << bytes << " bytes";
  }

  // Every sample the device has written so far.
  std::vector<std::int16_t> samples() const {
    std::string raw = TempDir::readFile(output_);
    std::vector<std::int16_t> out(raw.size() / sizeof(std::int16_t));
    std::memcpy(out.data(), raw.data(), out.size() * sizeof(std::int16_t));
    return out;
  }

  // The device output with leading and trailing silence cut off.
  std::vector<std::int16_t> heard() const {
    const std::vector<std::int16_t> samples = this->samples();
    std::size_t begin = 0;
    while (begin < samples.size() && samples[begin] == 0) ++begin;
    std::size_t end = samples.size();
    while (end > begin && samples[end - 1] == 0) --end;
    return {samples.begin() + static_cast<long>(begin), samples.begin() + static_cast<long>(end)};
  }

  static std::vector<std::int16_t> ramp(int from, int repeats) {
    std::vector<std::int16_t> out;
    for (int r = 0; r < repeats; ++r) {
      for (int i = from; i < kFrames; ++i) out.push_back(static_cast<std::int16_t>(i + 1));
    }
    return out;
  }

  TempDir dir_;
  std::filesystem::path output_;
};

TEST_F(SdlMixerSoundTest, PlaysFromTheOffsetAndRepeatsWithoutAGap) {
  struct Case {
    double startMs;
    int plays;
    int firstFrame;
    bool onFirstPlay;
  };
  for (Case c : {Case{0, 1, 0, false}, Case{50, 1, 2205, false}, Case{30, 3, 1323, false},
                 Case{30, 3, 1323, true}}) {
    SCOPED_TRACE(testing::Message() << "start " << c.startMs << " ms, " << c.plays << " plays"
                                    << (c.onFirstPlay ? ", decoded on first play" : ""));
    {
      SdlMixerSound::Options options;
      if (c.onFirstPlay) options.decodeOnFirstPlay = {"Ramp"};
      SdlMixerSound sound(dir_.path(), {"Ramp"}, options);
      ASSERT_FALSE(sound.silent());
      auto channel = sound.play("Ramp", c.startMs, c.plays, 1.0);
      waitUntilDone(*channel);
    }
    EXPECT_EQ(heard(), ramp(c.firstFrame, c.plays));
  }
}

TEST_F(SdlMixerSoundTest, VolumeScalesTheSamples) {
  {
    SdlMixerSound sound(dir_.path(), {"Ramp"});
    waitUntilDone(*sound.play("Ramp", 0, 1, 0.5));
  }
  std::vector<std::int16_t> out = heard();
  ASSERT_GE(out.size(), 1000u);
  // Sample 999 of the ramp holds 1000: at half volume it comes out as 500.
  EXPECT_NEAR(out[999], 500, 1);
}

TEST_F(SdlMixerSoundTest, SoundsPlayingTogetherAddUp) {
  {
    SdlMixerSound sound(dir_.path(), {"Ramp"});
    auto first = sound.play("Ramp", 0, 1, 1.0);
    auto second = sound.play("Ramp", 0, 1, 0.5);
    waitUntilDone(*first);
    waitUntilDone(*second);
  }
  // The second may start a device buffer or so after the first; it ends
  // last, so the output runs from the first's start to the second's end.
  const std::vector<std::int16_t> out = heard();
  ASSERT_GE(out.size(), static_cast<std::size_t>(kFrames));
  const std::size_t later = out.size() - kFrames;
  std::vector<std::int16_t> expected(out.size(), 0);
  for (std::size_t i = 0; i < static_cast<std::size_t>(kFrames); ++i) {
    expected[i] = static_cast<std::int16_t>(expected[i] + i + 1);
    expected[later + i] = static_cast<std::int16_t>(expected[later + i] + (i + 1) / 2);
  }
  EXPECT_EQ(out, expected);
}

TEST_F(SdlMixerSoundTest, SetVolumeReachesThePlayingMusic) {
  constexpr std::uintmax_t kLoopBytes = kFrames * sizeof(std::int16_t);
  {
    SdlMixerSound sound(dir_.path(), {"Ramp"});
    auto music = sound.play("Ramp", 0, 30000, 1.0);
    waitForOutput(2 * kLoopBytes);
    music->setVolume(0.5);
    waitForOutput(std::filesystem::file_size(output_) + 3 * kLoopBytes);
    music->stop();
    EXPECT_FALSE(music->playing());
  }
  std::vector<std::int16_t> out = heard();
  ASSERT_GE(out.size(), 2u * kFrames);
  EXPECT_EQ(std::vector<std::int16_t>(out.begin(), out.begin() + kFrames), ramp(0, 1));
  // The last whole loop before the stop is at half volume.
  auto lastLoop = out.end() - kFrames;
  EXPECT_LE(*std::max_element(lastLoop, out.end()), kFrames / 2 + 1);
  EXPECT_GE(*std::max_element(lastLoop, out.end()), kFrames / 2 - 1);
}

TEST_F(SdlMixerSoundTest, ChannelStopsAndReVolumesOnlyItsOwnSound) {
  SdlMixerSound sound(dir_.path(), {"Ramp"}, {.channels = 1});
  auto once = sound.play("Ramp", 0, 1, 1.0);
  waitUntilDone(*once);
  // The only mixer channel now carries the music; the old handle must not
  // reach it.
  auto music = sound.play("Ramp", 0, 30000, 1.0);
  EXPECT_TRUE(music->playing());
  once->stop();
  once->setVolume(0);
  EXPECT_TRUE(music->playing());
  // An effect while every channel is busy gets a channel of its own.
  auto effect = sound.play("Ramp", 0, 1, 1.0);
  EXPECT_TRUE(effect->playing());
  music->setVolume(0.2);
  music->stop();
  EXPECT_FALSE(music->playing());
}

TEST_F(SdlMixerSoundTest, MissingOrBrokenFileNamesIt) {
  TempDir::writeFile(dir_.path() / "Broken.ogg", "not a sound at all");
  struct Case {
    const char* name;
    const char* file;
    bool onFirstPlay;
  };
  for (Case c : {Case{"Missing", "Missing.ogg", false}, Case{"Broken", "Broken.ogg", false},
                 Case{"Missing", "Missing.ogg", true}, Case{"Broken", "Broken.ogg", true}}) {
    SCOPED_TRACE(testing::Message() << c.name << (c.onFirstPlay ? ", decoded on first play" : ""));
    try {
      SdlMixerSound::Options options;
      if (c.onFirstPlay) options.decodeOnFirstPlay = {c.name};
      SdlMixerSound sound(dir_.path(), {"Ramp", c.name}, options);
      ADD_FAILURE() << "no AssetError";
    } catch (const AssetError& e) {
      EXPECT_EQ(e.file(), (dir_.path() / c.file).string());
      EXPECT_EQ(e.entry(), c.name);
    }
  }
  // The failed start-up released the device: the next one opens it again.
  SdlMixerSound sound(dir_.path(), {"Ramp"});
  EXPECT_FALSE(sound.silent());
}

// A file that starts like a sound file but does not decode passes the
// start-up check; the worker finds it, and the main thread hears of it at its
// next check or play, the play of that very sound included.
TEST_F(SdlMixerSoundTest, FileThatFailsToDecodeStopsTheGameOnceFound) {
  TempDir::writeFile(dir_.path() / "Cut.ogg", std::string("OggS") + std::string(200, 'x'));
  const std::string file = (dir_.path() / "Cut.ogg").string();
  auto expectCut = [&](auto&& call) {
    try {
      call();
      ADD_FAILURE() << "no AssetError";
    } catch (const AssetError& e) {
      EXPECT_EQ(e.file(), file);
      EXPECT_EQ(e.entry(), "Cut");
    }
  };
  for (bool onFirstPlay : {false, true}) {
    SCOPED_TRACE(onFirstPlay ? "music" : "effect");
    SdlMixerSound::Options options;
    if (onFirstPlay) options.decodeOnFirstPlay = {"Cut"};
    {
      SdlMixerSound sound(dir_.path(), {"Ramp", "Cut"}, options);
      expectCut([&] { sound.finishDecoding(); });
      expectCut([&] { sound.checkDecodes(); });
      expectCut([&] { sound.play("Ramp", 0, 1, 1.0); });
    }
    {
      // Played before the worker gets to it, it is decoded, and fails, there.
      SdlMixerSound sound(dir_.path(), {"Ramp", "Cut"}, options);
      expectCut([&] { sound.play("Cut", 0, 1, 1.0); });
    }
  }
}

// Effects queued behind others are decoded by the play that wants them, and
// sound whole.
TEST_F(SdlMixerSoundTest, EffectPlayedBeforeTheWorkerReachesItSoundsWhole) {
  std::vector<std::string> names;
  for (int i = 0; i < 40; ++i) {
    names.push_back("Ramp" + std::to_string(i));
    writeRampWav(dir_.path() / (names.back() + ".wav"));
  }
  {
    SdlMixerSound sound(dir_.path(), names);
    waitUntilDone(*sound.play(names.back(), 0, 1, 1.0));
    sound.finishDecoding();
    EXPECT_EQ(sound.decodedBytes(), names.size() * kFrames * sizeof(std::int16_t));
  }
  EXPECT_EQ(heard(), ramp(0, 1));
}

TEST_F(SdlMixerSoundTest, NothingToPlayGivesASilentChannel) {
  SdlMixerSound sound(dir_.path(), {"Ramp"});
  EXPECT_FALSE(sound.play("NoSuchSound", 0, 1, 1.0)->playing());
  EXPECT_FALSE(sound.play("Ramp", 100, 1, 1.0)->playing());  // past the end
  EXPECT_TRUE(sound.has("Ramp"));
  EXPECT_FALSE(sound.has("NoSuchSound"));
}

TEST_F(SdlMixerSoundTest, WithoutADeviceOrMutedEverythingIsSilent) {
  struct Case {
    const char* driver;
    bool mute;
  };
  for (Case c : {Case{"no-such-driver", false}, Case{"disk", true}}) {
    SCOPED_TRACE(c.driver);
    ::setenv("SDL_AUDIODRIVER", c.driver, 1);
    SdlMixerSound sound(dir_.path(), {"Ramp"}, {.mute = c.mute});
    EXPECT_TRUE(sound.silent());
    EXPECT_TRUE(sound.has("Ramp"));
    // Nothing will be heard, yet a sound missing from the build still stops start-up.
    EXPECT_THROW(SdlMixerSound(dir_.path(), {"Ramp", "Missing"}, {.mute = c.mute}), AssetError);
    auto channel = sound.play("Ramp", 0, 30000, 1.0);
    EXPECT_FALSE(channel->playing());
    channel->setVolume(0.5);
    channel->stop();
  }
}

TEST_F(SdlMixerSoundTest, LosingTheDeviceGoesSilentAndOldChannelsStayHarmless) {
  SdlMixerSound sound(dir_.path(), {"Ramp"});
  auto music = sound.play("Ramp", 0, 30000, 1.0);
  EXPECT_TRUE(music->playing());
  // What SDL posts when the output device is unplugged.
  SDL_Event removed{};
  removed.type = SDL_AUDIODEVICEREMOVED;
  removed.adevice.iscapture = 0;
  SDL_PushEvent(&removed);
  EXPECT_FALSE(sound.play("Ramp", 0, 1, 1.0)->playing());
  EXPECT_TRUE(sound.silent());
  EXPECT_FALSE(music->playing());
  music->setVolume(1);
  music->stop();
  EXPECT_FALSE(sound.play("Ramp", 0, 1, 1.0)->playing());
}

}  // namespace
