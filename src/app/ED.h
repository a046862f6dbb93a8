#pragma once

#include <vector>

#include "platform/display/Clip.h"
#include "platform/display/Container.h"

class Main;

// The ending story: a holder with the timeline `_in` (frames 1 to 838), its
// end button and the skip button. Tap stops as in the opening; its own sounds
// at fixed frames; at the last frame the end button shows and the next press
// finishes it.
class ED : public platform::Container {
 public:
  static const std::vector<int>& tapStops();
  static constexpr int kLastFrame = 838;

  explicit ED(Main& main);
  ~ED() override;

  void _start();
  void _end();
  void _remove();

  Main& main;
  platform::Clip* _in = nullptr;
  platform::Clip* skip_btn = nullptr;
  platform::DisplayObject* end_btn = nullptr;
  bool waiting() const { return waiting_; }

 private:
  void onPress();
  bool waiting_ = false;
  bool atEnd_ = false;
  int pressKey_ = 0;
  int skipKey_ = 0;
};
