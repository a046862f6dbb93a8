#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/sdl/SampleFormat.h"

namespace platform {

// Mixes decoded sounds into SDL's default output device, one voice per
// playing sound, each with its own volume and number of plays. Every device
// buffer starts silent and each voice adds its samples scaled by its volume
// (0 to 128, SDL's own mixing, clipped); a voice with plays left starts over
// inside the same buffer, so a loop repeats with no gap. The samples a voice
// plays are borrowed: they must outlive it (halt it first).
//
// Calls come from the main thread; the device's thread runs the mixing, and
// both meet under SDL's lock of the device.
class AudioMixer {
 public:
  static constexpr int kMaxVolume = 128;

  AudioMixer() = default;
  ~AudioMixer();
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  // Opens the device in exactly `want` (SDL converts for the hardware),
  // `bufferFrames` a buffer, with `voices` voices, and starts it. False, with
  // SDL's reason in `error`, when no device opens.
  bool open(const SampleFormat& want, int bufferFrames, int voices, std::string& error);
  // Stops the device; every voice goes silent.
  void close();
  // The format the device was opened in.
  const SampleFormat& output() const { return output_; }
  int voices() const;
  // Grows to `count` voices (never shrinks).
  void addVoices(int count);
  // A voice playing nothing, or -1.
  int freeVoice() const;

  // Starts `bytes` of samples on `voice`, `plays` times in all, at `volume`.
  void play(int voice, const std::uint8_t* samples, std::uint32_t bytes, int plays, int volume);
  void halt(int voice);
  void haltAll();
  void setVolume(int voice, int volume);
  bool playing(int voice) const;

 private:
  struct Voice {
    const std::uint8_t* samples = nullptr;
    std::uint32_t bytes = 0;
    std::uint32_t at = 0;
    int playsLeft = 0;
    int volume = kMaxVolume;
  };
  static void fill(void* self, std::uint8_t* stream, int length);
  void mix(std::uint8_t* stream, int length);

  std::uint32_t device_ = 0;
  SampleFormat output_;
  std::uint8_t silence_ = 0;
  std::vector<Voice> voices_;
};

}  // namespace platform
