#pragma once

#include "platform/display/Clip.h"
#include "platform/display/Container.h"

class Main;

// The opening story: a holder with the timeline `_in` (frames 1 to 747) and
// the skip button. The timeline stops at its tap stops, each with the speech
// sound, and the next press plays on from the following frame.
class OP : public platform::Container {
 public:
  // The frames where the opening waits for a press: 28 pages.
  static const std::vector<int>& tapStops();
  static constexpr int kLastFrame = 747;

  explicit OP(Main& main);
  ~OP() override;

  void _start();
  void _end();
  void _remove();

  Main& main;
  platform::Clip* _in = nullptr;
  platform::Clip* skip_btn = nullptr;
  // True while the timeline waits at a tap stop.
  bool waiting() const { return waiting_; }

 private:
  void onPress();
  bool waiting_ = false;
  int pressKey_ = 0;
  int skipKey_ = 0;
};
