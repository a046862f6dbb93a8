#pragma once

namespace platform {

class DisplayObject;

// A touch notice: press, move, release, or the finger leaving the element it
// went down on. It bubbles from the target to the root.
struct TouchEvent {
  enum class Type { Down, Move, Up, Leave };
  Type type = Type::Down;
  int touchId = 0;
  double stageX = 0, stageY = 0;
  DisplayObject* target = nullptr;
  DisplayObject* currentTarget = nullptr;
  bool propagationStopped = false;

  void stopPropagation() { propagationStopped = true; }
};

}  // namespace platform
