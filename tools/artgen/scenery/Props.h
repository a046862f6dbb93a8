#pragma once

#include "Colours.h"
#include "PixelCanvas.h"
#include "Rng.h"

namespace scenery {

// Small pieces shared by the backdrops and story pictures: sky things, plants,
// lights and little people, all drawn in cells with their own dark outline.
class Props {
 public:
  enum class Pose { Stand, Cheer, Hammer, Carry };

  struct Person {
    Colour shirt;
    Colour hair;
    Colour skin;
    Pose pose = Pose::Stand;
    bool mirror = false;
  };

  // Every opaque cell on the picture's border becomes ink, so a piece reads
  // as one outlined shape whatever its size.
  static void inkEdge(PixelCanvas& c);
  // A brown plank of w x h cells with a dark grain that `seed` shifts.
  static void woodGrain(PixelCanvas& c, int x, int y, int w, int h, int seed);
  static void sun(PixelCanvas& c, int cx, int cy, int r);
  static void moon(PixelCanvas& c, int cx, int cy, int r);
  static void cloud(PixelCanvas& c, int x, int y, int w, Rng& rng);
  static void stars(PixelCanvas& c, int y0, int y1, int count, Rng& rng);
  static void roundTree(PixelCanvas& c, int x, int baseY, int size, Colour leaf, Colour dark,
                        Colour light);
  static void pineTree(PixelCanvas& c, int x, int baseY, int h, Colour leaf, Colour dark);
  static void tuft(PixelCanvas& c, int x, int y, Colour colour);
  static void flower(PixelCanvas& c, int x, int y, Colour petal);
  static void torch(PixelCanvas& c, int x, int y, Colour flame, Colour core, Colour back);
  static void pennant(PixelCanvas& c, int x, int topY, int poleH, Colour cloth, bool right);
  static void firework(PixelCanvas& c, int cx, int cy, int r, Colour a, Colour b);
  static void confetti(PixelCanvas& c, int x, int y, int w, int h, int count, Rng& rng);
  // A villager about 9 x 14 cells standing on (x, baseY), x its middle.
  static void person(PixelCanvas& c, int x, int baseY, const Person& p);
  // The king on (x, baseY): robe, beard and crown, about 13 x 18 cells.
  static void king(PixelCanvas& c, int x, int baseY, bool cheer);
  // A varied villager look for crowd member i.
  static Person crowdMember(int i, Pose pose);
  static void chest(PixelCanvas& c, int x, int baseY, bool open);
};

}  // namespace scenery
