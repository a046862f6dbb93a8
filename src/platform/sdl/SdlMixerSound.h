#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/sound/SoundSystem.h"

namespace platform {

// Sounds through SDL's audio device, mixed by our AudioMixer. Every sound,
// music included, is decoded once into samples in the device's format, so
// any number of them mix and a looped piece repeats sample for sample with
// no gap. A start offset plays the decoded samples from there on.
//
// Start-up only opens the device and checks that every file is there and
// starts like a sound file; a worker thread then decodes the effects, in the
// order given, and reads the music's headers. A play of an effect the worker
// has not reached decodes that one effect on the spot (a play waiting on the
// worker's current file waits for that file only), so no sound is lost or
// late by more than its own decode. A file that fails to decode is a broken
// asset: the first play or checkDecodes() after it is known throws its
// AssetError on the main thread.
//
// Without a device (no card, no driver) or when muted, nothing is decoded and
// every play hands back a silent channel; the game goes on.
//
// SDL's audio subsystem is the process's: one instance at a time.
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
    // so only the music that plays takes memory. Their files are checked at
    // start-up like any other, and their headers by the worker.
    std::set<std::string> decodeOnFirstPlay = {};
  };

  // Loads "<dir>/<name>.ogg" (or ".wav") for every name. A missing or
  // unreadable file, or one that is no Ogg or WAV file, throws AssetError
  // naming it, even when nothing can be heard.
  // With the default options the device mixes 32 channels in mono and the
  // worker decodes every sound.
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
  // Throws the AssetError of a sound that failed to decode, once the worker
  // has found it; otherwise returns at once. The frame loop calls it, so a
  // broken file stops the game within a frame of being found.
  void checkDecodes() const;
  // Waits until the worker has done every sound it was given, then as
  // checkDecodes().
  void finishDecoding();
  // The device went away while running: stop everything and stay silent.
  // Called by the next play after SDL reports the output device removed.
  void deviceLost();

 protected:
  std::shared_ptr<SoundChannel> start(const PlayRequest& request) override;

 private:
  struct Mixer;
  struct Sound;
  class Channel;
  class Decoder;

  void openDevice(const Options& options);
  std::filesystem::path checkFile(const std::filesystem::path& dir, const std::string& name) const;
  const std::vector<std::uint8_t>* samplesFor(const std::string& name);
  void shutDown();

  std::set<std::string> names_;
  std::shared_ptr<Mixer> mixer_;
  std::unique_ptr<Decoder> decoder_;
};

}  // namespace platform
