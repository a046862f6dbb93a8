#pragma once

#include "platform/sound/SoundSystem.h"

namespace platform {

// The channel handed out when nothing can be heard: never playing.
class SilentChannel : public SoundChannel {
 public:
  void stop() override {}
  void setVolume(double) override {}
  bool playing() const override { return false; }
};

}  // namespace platform
