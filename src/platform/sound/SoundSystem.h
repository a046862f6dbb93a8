#pragma once

#include <memory>
#include <source_location>
#include <string>

namespace platform {

// A playing sound: stopped or re-volumed by its owner. A channel whose sound
// has ended, or that was stopped, ignores further calls.
class SoundChannel {
 public:
  virtual ~SoundChannel() = default;
  virtual void stop() = 0;
  virtual void setVolume(double volume) = 0;
  virtual bool playing() const = 0;
};

// One request to play a sound.
struct PlayRequest {
  std::string name;
  // Where in the asset playback starts; every repetition starts there too.
  double startMs = 0;
  // Times in all: 1 plays once, 30000 is as good as endless.
  int plays = 1;
  // 0 (silent) to 1 (full).
  double volume = 1;
  // The code that asked, for the test recorder and the log.
  std::source_location from;
};

// Sounds by name. play() starts `name` at `startMs` into the asset, `plays`
// times in all, at `volume`. It never fails loudly: with no device, or for a
// name it does not know, it logs and returns a silent channel.
class SoundSystem {
 public:
  virtual ~SoundSystem() = default;
  virtual bool has(const std::string& name) const = 0;
  std::shared_ptr<SoundChannel> play(const std::string& name, double startMs, int plays,
                                     double volume,
                                     std::source_location from = std::source_location::current()) {
    return start(PlayRequest{name, startMs, plays, volume, from});
  }
  // The phone's ambient playback mode; nothing to do on a desktop.
  virtual void setAmbientMode() {}

 protected:
  virtual std::shared_ptr<SoundChannel> start(const PlayRequest& request) = 0;
};

}  // namespace platform
