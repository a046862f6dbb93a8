#pragma once

#include <functional>
#include <vector>

#include "app/StoryPlayer.h"

// The ending story: the timeline `_in` (frames 1 to 838) with its 15 pages
// and its own sounds; at the last frame the end button shows and the next
// press finishes it, handing the castle screen back.
class ED : public StoryPlayer {
 public:
  static const std::vector<int>& tapStops();
  static constexpr int kLastFrame = 838;

  explicit ED(Main& main);
  static std::vector<platform::RequiredChild> requiredChildren();

  void _start();
  void _end() override;

  platform::DisplayObject* end_btn = nullptr;
  // Told when the ending has finished and removed itself: the screen that
  // opened it takes it down and carries on.
  std::function<void()> onEnd;

 private:
  bool pressedElsewhere() override;
  bool atEnd_ = false;
};
