#pragma once

#include <vector>

#include "app/StoryPlayer.h"

// The opening story: the timeline `_in` (frames 1 to 747) with its 28 pages.
// Finished on the title it leads to the castle; replayed on the castle it
// just hides again.
class OP : public StoryPlayer {
 public:
  static const std::vector<int>& tapStops();
  static constexpr int kLastFrame = 747;

  explicit OP(Main& main);

  void _start() { begin("op"); }
  void _end() override;
};
