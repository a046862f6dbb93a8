#pragma once

#include "PixelCanvas.h"
#include "Rng.h"

namespace scenery {

// The expedition screen's own pieces, in the castle's wood, gold and parchment:
// the floors' signposts and labels, the banners, the party panel's game-over
// veil, the treasure's rays, the title ribbon of the result and treasure
// popups, the prompts' icons, and the setup popup's level map with its
// markers. None carries text.
class ExpeditionPainter {
 public:
  // "FloorSign", 96 x 64: a signpost whose board points right to the stairs
  // down (mirrored by the layout for floors walked the other way).
  PixelCanvas floorSign() const;
  // "FloorPlate", 112 x 28: the wooden plate under a floor's label.
  PixelCanvas floorPlate() const;
  // "BannerBand" and "BannerBandDark", 640 x 140: the cloth band of the start
  // and clear banners (blue with gold trim) and of the game-over banner.
  PixelCanvas bannerBand(bool dark) const;
  // "GameOverVeil", 640 x 210: the party panel under the game-over banner:
  // a dark red dusk over graves.
  PixelCanvas gameOverVeil() const;
  // "TreasureRays", 240 x 240: a golden burst behind the treasure.
  PixelCanvas treasureRays() const;
  // "RibbonTitle", 460 x 68: a red ribbon with folded ends for a popup's title.
  PixelCanvas ribbonTitle() const;
  // "DungeonMap", 580 x 330: the level map: meadow and hills for levels 1 to
  // 5 above, the cavern for 6 to 10 below, in a wooden frame.
  PixelCanvas dungeonMap() const;
  // "MapFlag", 40 x 56: the next goal's pennant on its pole.
  PixelCanvas mapFlag() const;
  // "MapMedal", 40 x 40: a gold medal on a cleared level.
  PixelCanvas mapMedal() const;
  // "MapRing", 88 x 88: the glowing ring round a level that is open.
  PixelCanvas mapRing() const;
  // "IconRetreat", 64 x 64: the white flag of the stop prompt.
  PixelCanvas iconRetreat() const;
  // "IconResume", 64 x 64: the hourglass of the resume prompt.
  PixelCanvas iconResume() const;
};

}  // namespace scenery
