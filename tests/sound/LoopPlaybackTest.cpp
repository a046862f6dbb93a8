// A generated loop played by the game's music code through the SDL mixer, on
// SDL's disk driver: what reaches the device where the loop starts over.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "LoopFiles.h"
#include "app/MainSound.h"
#include "platform/TempDir.h"
#include "platform/log/Log.h"
#include "platform/sdl/SdlMixerSound.h"
#include "platform/store/Store.h"

namespace {

std::int16_t toDevice(float v) {
  return static_cast<std::int16_t>(std::clamp(std::lround(v * 32768.0f), -32768L, 32767L));
}

// The mixer on SDL's disk driver: the mixed output lands in a file, fast.
class SoundLoopPlayback : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Log::setConsoleLevel(platform::Log::Level::Error);
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", output_.c_str(), 1);
    ::setenv("SDL_DISKAUDIODELAY", "1", 1);
  }
  void TearDown() override {
    ::unsetenv("SDL_AUDIODRIVER");
    ::unsetenv("SDL_DISKAUDIOFILE");
    ::unsetenv("SDL_DISKAUDIODELAY");
    platform::Log::setConsoleLevel(platform::Log::Level::Warn);
  }

  TempDir dir_;
  std::filesystem::path output_ = dir_.path() / "out.raw";
};

TEST_F(SoundLoopPlayback, GameMusicStartsOverOnTheDownbeatWithoutAClick) {
  // Main6Sound plays at full volume, so the device gets the decoded samples
  // unchanged.
  const std::string name = "Main6Sound";
  const loopfiles::Decoded& file = loopfiles::decoded(name);
  ASSERT_TRUE(file.ok);
  const std::size_t lead = loopfiles::leadSamples();
  const std::size_t pass = file.samples.size() - lead;
  // How much of the second pass is compared.
  const std::size_t check = loopfiles::kRate / 2;

  {
    platform::SdlMixerSound sound(loopfiles::soundFile(name).parent_path(), {name},
                                  {.decodeOnFirstPlay = {name}});
    ASSERT_FALSE(sound.silent());
    platform::Store so("zemo", dir_.path());
    so.set("soundNg", 0);
    MainSound music(sound, so);
    music.soundSet();
    music.setMainSound(6);
    ASSERT_NE(music.mainChannel, nullptr);
    // Wait for the first pass and a while into the next, after the silence
    // the device played before the music started.
    std::error_code ec;
    const std::uintmax_t before = std::filesystem::file_size(output_, ec);
    const std::uintmax_t wanted = before + (pass + 2 * check) * sizeof(std::int16_t);
    for (int i = 0; i < 60000; ++i) {
      if (std::filesystem::file_size(output_, ec) >= wanted && !ec) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(music.mainChannel->playing()) << "the loop stopped after one pass";
    music.setMainSound(0);
  }

  std::string raw = TempDir::readFile(output_);
  std::vector<std::int16_t> heard(raw.size() / sizeof(std::int16_t));
  std::memcpy(heard.data(), raw.data(), heard.size() * sizeof(std::int16_t));

  // The device plays silence until the music starts. Line the output up with
  // the file near the first sound heard, where the two agree best.
  std::vector<std::int16_t> expected;
  for (std::size_t i = lead; i < file.samples.size(); ++i) {
    expected.push_back(toDevice(file.samples[i]));
  }
  const auto firstHeard = static_cast<std::size_t>(
      std::ranges::find_if(heard, [](std::int16_t v) { return v != 0; }) - heard.begin());
  auto mismatch = [&](std::size_t from, std::size_t count) {
    int worst = 0;
    for (std::size_t i = 0; i < count; ++i) {
      worst = std::max(worst, std::abs(heard[from + i] - expected[i % pass]));
    }
    return worst;
  };
  ASSERT_GE(heard.size(), firstHeard + 64 + pass + check) << "too little output";
  std::size_t begin = firstHeard;
  for (std::size_t b = firstHeard - std::min<std::size_t>(firstHeard, 64); b <= firstHeard + 64;
       ++b) {
    if (mismatch(b, 4096) < mismatch(begin, 4096)) begin = b;
  }
  const std::size_t join = begin + pass;

  // Every pass, the repeat included, is the file from the start offset on.
  EXPECT_LE(mismatch(begin, pass + check), 1)
      << "the device output is not the loop repeated from its start offset";

  // And where it starts over, the step is one like those around it.
  std::vector<float> around;
  for (std::size_t i = join - loopfiles::kRate / 10; i < join + loopfiles::kRate / 10; ++i) {
    around.push_back(static_cast<float>(heard[i]) / 32768.0f);
  }
  loopfiles::Join step = loopfiles::joinAt(around, loopfiles::kRate / 10);
  EXPECT_LE(step.jump, step.usual);
}

}  // namespace
