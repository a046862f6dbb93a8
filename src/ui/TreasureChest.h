#pragma once

#include <functional>

#include "platform/display/Clip.h"
#include "platform/library/RequiredChild.h"

// The treasure chest of a cleared level: the closed chest `takara1` opens into
// `takara2` on frame 4, where the contents `nakami` show their second look on
// the last level; the clip stops on frame 24. The owner sets both chests'
// frames to the level first and plays it from frame 1.
class TreasureChest : public platform::Clip {
 public:
  static constexpr int kOpenFrame = 4;
  static constexpr int kLastStage = 10;

  // The expedition's selected stage, read when the chest opens. The owner
  // sets it (it reads the root object's selected stage); unset reads as 0.
  std::function<int()> stageSource;

  platform::Clip* takara1 = nullptr;
  platform::Clip* takara2 = nullptr;
  platform::Clip* nakami = nullptr;

  std::vector<platform::RequiredChild> requiredChildren() const;

 protected:
  void ready() override;

 private:
  void open();
};
