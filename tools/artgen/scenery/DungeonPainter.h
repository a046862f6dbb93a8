#pragma once

#include "LevelLooks.h"
#include "PixelCanvas.h"
#include "Rng.h"
#include "TemplateBook.h"

namespace scenery {

// The floor column of an expedition: the castle grounds above each dungeon
// level, one floor of it, the cover of an unreached floor and the level mark.
class DungeonPainter {
 public:
  DungeonPainter(const LevelLooks& looks, const TemplateBook& book);

  // "S<level>-1", 640 x 150: the grounds where the party sets out, with the
  // dungeon's mouth on the right and open ground on the left for the castle.
  PixelCanvas grounds(int level) const;
  // "S<level>-2", 640 x 100: a floor; rows stack one under another.
  PixelCanvas floor(int level) const;
  // "FloorCover", 640 x 100: dithered darkness with a chained lock, laid
  // over a copy of the floor so that the floor shows faintly through.
  PixelCanvas cover() const;
  // "LevelMark<level>", 64 x 64: a shield in the level's colours with its number.
  PixelCanvas levelMark(int level) const;

 private:
  void wall(PixelCanvas& c, const LevelLook& look, int y0, int y1, Rng& rng) const;
  void entrance(PixelCanvas& c, const LevelLook& look, int x, int groundY) const;
  void land(PixelCanvas& c, const LevelLook& look, int y0, int y1, Rng& rng) const;
  void weather(PixelCanvas& c, const LevelLook& look, int skyBottom, Rng& rng) const;

  const LevelLooks& looks_;
  const TemplateBook& book_;
};

}  // namespace scenery
