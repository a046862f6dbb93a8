#pragma once

#include <memory>
#include <string>

namespace platform {

// A playing sound: stopped or re-volumed by its owner.
class SoundChannel {
 public:
  virtual ~SoundChannel() = default;
  virtual void stop() = 0;
  virtual void setVolume(double volume) = 0;
  virtual bool playing() const = 0;
};

// Sounds by name. play() starts `name` at `startMs` into the asset, `loops`
// times in all (1 = once), at `volume` (0 to 1). It never fails loudly: with no
// device it returns a silent channel.
class SoundSystem {
 public:
  virtual ~SoundSystem() = default;
  virtual bool has(const std::string& name) const = 0;
  virtual std::shared_ptr<SoundChannel> play(const std::string& name, double startMs, int loops,
                                             double volume) = 0;
  // The phone's ambient playback mode; nothing to do on a desktop.
  virtual void setAmbientMode() {}
};

}  // namespace platform
