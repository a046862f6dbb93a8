#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/sound/SoundSystem.h"

struct Mix_Chunk;

namespace platform {

// Sounds through SDL_mixer. Every sound, music included, is decoded once at
// start-up into a chunk in the device's format, so any number of them mix and
// a looped piece repeats sample for sample with no gap. A start offset plays a
// view into the decoded buffer.
//
// Without a device (no card, no driver) or when muted, nothing is decoded and
// every play hands back a silent channel; the game goes on.
//
// SDL_mixer's device and channels are global: one instance at a time.
class SdlMixerSound : public SoundSystem {
 public:
  struct Options {
    bool mute = false;
    // Mixer channels to start with; more are added when all are busy.
    int channels = 32;
    // Output channels. Every sound of the game is mono, so mixing in mono
    // halves the decoded memory and loses nothing; the driver spreads it to
    // the speakers.
    int outputChannels = 1;
    // Long sounds (music) decoded on their first play and kept from then on,
    // so start-up does not wait for them. Their files are still checked at
    // start-up: a missing or unreadable one stops it like any other.
    std::set<std::string> decodeOnFirstPlay = {};
  };

  // Loads "<dir>/<name>.ogg" (or ".wav") for every name. A missing or
  // undecodable file throws AssetError naming it, unless nothing can be heard.
  // With the default options the device mixes 32 channels in mono and every
  // sound is decoded at once.
  SdlMixerSound(std::filesystem::path dir, const std::vector<std::string>& names);
  SdlMixerSound(std::filesystem::path dir, const std::vector<std::string>& names, Options options);
  ~SdlMixerSound() override;

  SdlMixerSound(const SdlMixerSound&) = delete;
  SdlMixerSound& operator=(const SdlMixerSound&) = delete;

  bool has(const std::string& name) const override;
  // True when muted or without a device: every play is silent.
  bool silent() const;
  // Bytes of decoded sound held in memory.
  std::size_t decodedBytes() const;
  // The device went away while running: stop everything and stay silent.
  // Called by the next play after SDL reports the output device removed.
  void deviceLost();

 protected:
  std::shared_ptr<SoundChannel> start(const PlayRequest& request) override;

 private:
  struct Mixer;
  class Channel;

  void openDevice(const Options& options);
  void load(const std::filesystem::path& dir, const std::string& name, bool now);
  void decode(const std::string& name, const std::filesystem::path& file);
  Mix_Chunk* chunkFor(const std::string& name);
  void shutDown();
  void checkFiles(const std::filesystem::path& dir) const;

  std::set<std::string> names_;
  std::shared_ptr<Mixer> mixer_;
};

}  // namespace platform
