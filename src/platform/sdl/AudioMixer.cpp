/*
 * Feeds SDL's audio callback from a table of voices. open() starts the device, whose thread then
 * asks fill() for one buffer after another, and mix() adds the voices together. The methods that
 * start, stop or change a voice only edit its entry under DeviceLock, so a change is heard from
 * the next buffer mixed. A voice is free once playsLeft is 0, whether mix() counted it down or
 * halt() cleared it.
 */
#include "platform/sdl/AudioMixer.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

// Holds SDL's lock of the device while it lives.
class DeviceLock {
 public:
  explicit DeviceLock(std::uint32_t device) : device_(device) {
    // Device 0 means none is open; skipping the lock lets the voice methods run before open() or
    // after close().
    if (device_ != 0) SDL_LockAudioDevice(device_);
  }
  ~DeviceLock() {
    if (device_ != 0) SDL_UnlockAudioDevice(device_);
  }
  DeviceLock(const DeviceLock&) = delete;
  DeviceLock& operator=(const DeviceLock&) = delete;

 private:
  std::uint32_t device_;
};

}  // namespace

AudioMixer::~AudioMixer() {
  close();
}

bool AudioMixer::open(const SampleFormat& want, int bufferFrames, int voices, std::string& error) {
  close();
  SDL_AudioSpec asked{};
  asked.freq = want.frequency;
  asked.format = want.format;
  asked.channels = static_cast<Uint8>(want.channels);
  asked.samples = static_cast<Uint16>(bufferFrames);
  asked.callback = &AudioMixer::fill;
  asked.userdata = this;
  SDL_AudioSpec got{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &asked, &got, 0);
  if (device_ == 0) {
    error = SDL_GetError();
    return false;
  }
  output_ = {got.freq, got.format, got.channels};
  silence_ = got.silence;
  // The device opens paused, so the table can be replaced without the lock; mixing begins at the
  // unpause below.
  voices_.assign(static_cast<std::size_t>(std::max(1, voices)), Voice{});
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void AudioMixer::close() {
  if (device_ == 0) return;
  // Closing ends the callback first, so clearing the voices afterwards cannot pull them from under
  // mix().
  SDL_CloseAudioDevice(device_);
  device_ = 0;
  voices_.clear();
}

int AudioMixer::voices() const {
  return static_cast<int>(voices_.size());
}

void AudioMixer::addVoices(int count) {
  const DeviceLock lock(device_);
  // Growing may move the table in memory, which must not happen while mix() walks it.
  if (count > voices()) voices_.resize(static_cast<std::size_t>(count));
}

int AudioMixer::freeVoice() const {
  const DeviceLock lock(device_);
  for (std::size_t i = 0; i < voices_.size(); ++i) {
    if (voices_[i].playsLeft == 0) return static_cast<int>(i);
  }
  return -1;
}

void AudioMixer::play(int voice, const std::uint8_t* samples, std::uint32_t bytes, int plays,
                      int volume) {
  const DeviceLock lock(device_);
  if (voice < 0 || voice >= voices()) return;
  Voice& v = voices_[static_cast<std::size_t>(voice)];
  // An empty sound gets no plays and leaves the voice free; otherwise a count below 1 still plays
  // once.
  v = Voice{samples, bytes, 0, bytes > 0 ? std::max(1, plays) : 0,
            std::clamp(volume, 0, kMaxVolume)};
}

void AudioMixer::halt(int voice) {
  const DeviceLock lock(device_);
  if (voice >= 0 && voice < voices()) voices_[static_cast<std::size_t>(voice)].playsLeft = 0;
}

void AudioMixer::haltAll() {
  const DeviceLock lock(device_);
  for (Voice& v : voices_) v.playsLeft = 0;
}

void AudioMixer::setVolume(int voice, int volume) {
  const DeviceLock lock(device_);
  if (voice >= 0 && voice < voices())
    voices_[static_cast<std::size_t>(voice)].volume = std::clamp(volume, 0, kMaxVolume);
}

bool AudioMixer::playing(int voice) const {
  const DeviceLock lock(device_);
  return voice >= 0 && voice < voices() && voices_[static_cast<std::size_t>(voice)].playsLeft > 0;
}

void AudioMixer::fill(void* self, std::uint8_t* stream, int length) {
  static_cast<AudioMixer*>(self)->mix(stream, length);
}

// On the device's thread, under its lock.
void AudioMixer::mix(std::uint8_t* stream, int length) {
  std::memset(stream, silence_, static_cast<std::size_t>(length));
  const auto total = static_cast<std::uint32_t>(length);
  for (Voice& v : voices_) {
    std::uint32_t done = 0;
    while (v.playsLeft > 0 && done < total) {
      // Takes what is left of the sound or of the buffer, whichever is less. With 1000 bytes, two
      // plays and a 4096-byte buffer, two passes fill 2000 bytes and the rest keeps its silence.
      const std::uint32_t n = std::min(v.bytes - v.at, total - done);
      SDL_MixAudioFormat(stream + done, v.samples + v.at, output_.format, n, v.volume);
      v.at += n;
      done += n;
      if (v.at == v.bytes) {
        v.at = 0;
        --v.playsLeft;
      }
    }
  }
}

}  // namespace platform
