#pragma once

#include <functional>

#include "platform/display/Clip.h"

// The story popup's page turn: on frame 14, where the page is covered, the
// holder changes the pictures; on frame 28 the clip stops and tells the holder
// that the turn is over.
class StoryPageTurn : public platform::Clip {
 public:
  static constexpr int kChangeFrame = 14;
  static constexpr int kEndFrame = 28;

  // Set by the story popup that holds the clip: its `_change` and `_end`.
  std::function<void()> onChange;
  std::function<void()> onEnd;

 protected:
  void ready() override;
};
