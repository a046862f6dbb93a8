#pragma once

#include <optional>
#include <vector>

#include "expedition/model/Expedition.h"

// The floor column's camera: it keeps the lead hero in the column's window,
// gliding the column there tick by tick. A drag by the player takes the column
// over at once; following comes back a few seconds after the finger is lifted,
// or at once when the player asks for it. It only reads what the rules hold
// and moves nothing but the column's offset, so a run plays the same with it
// or without it.
class FloorCamera {
 public:
  // Ticks after the finger is lifted before following resumes (3 seconds).
  static constexpr int resumeTicks = 72;
  // Each tick the glide covers this share of the way to the target, at least
  // `minStep` and at most `maxStep` pixels.
  static constexpr double glideShare = 0.2;
  static constexpr double minStep = 1;
  static constexpr double maxStep = 40;
  // Once the column rests on the lead, the lead may stray this far from the
  // centre before the column moves again: a walking figure bobs and a
  // fighting one lunges by a few pixels, and a column that followed every
  // one of them would shake. A glide, once begun, lands on the target.
  static constexpr double restBand = 12;

  // A hero as the camera weighs it.
  struct Hero {
    int slot = 0;
    int stat = 9;  // 1 on the expedition; any other is not followed
    int floor = 0;
    bool fighting = false;
  };
  // The hero to follow among `heroes` (in walking order, front first): the
  // deepest of those fighting, else the deepest; the front one on a tie.
  // 0 when none is on the expedition.
  static int lead(const std::vector<Hero>& heroes);
  static int lead(const Expedition& e);

  // The column as the camera sees it on one tick, in the column's own
  // coordinates (its origin is the window's centre).
  struct View {
    double offset = 0;             // the column's offset now
    double minY = 0, maxY = 0;     // the bounds of the offset
    double half = 0;               // half the window's height
    std::optional<double> top;     // the lead's figure, top and bottom, in
    std::optional<double> bottom;  // the column's content; none without a lead
    bool dragging = false;         // the player's finger drags the column
  };

  explicit FloorCamera(bool enabled = true) : enabled_(enabled) {}
  bool enabled() const { return enabled_; }
  // Whether the camera moves the column (on, and not taken over by a drag).
  bool following() const { return enabled_ && held_ < 0; }
  // Follows again at once (the player tapped a floor's label).
  void follow() {
    held_ = -1;
    gliding_ = true;
  }
  // One tick: the offset the column is to take, or none to leave the column
  // to the player (a drag, the glide after it, or following off).
  std::optional<double> tick(const View& v);
  // Where the column is to stand to show the lead at once (the screen's first
  // frame); none to leave it.
  std::optional<double> place(const View& v) const;

 private:
  // The lead's figure is in the window: from now on it is kept there.
  static bool inView(const View& v, double offset);
  bool enabled_;
  // -1 following; otherwise ticks since the finger that took over was lifted.
  int held_ = -1;
  // Once the lead has been in the window while following, every tick keeps it
  // there, even when the lead changes floors faster than the glide.
  bool kept_ = false;
  // The column is on its way to the lead (else it rests on it).
  bool gliding_ = true;
};
