#pragma once

#include "PixelCanvas.h"

namespace scenery {

// The king's castle at each of the ten ranks, from a straw hut to a great
// white-and-gold castle, and the castle screen's backdrop around it.
class CastlePainter {
 public:
  static constexpr int kRanks = 10;
  // The castle is drawn on a layer of this many cells, standing on row kBase.
  static constexpr int kLayerW = 120;
  static constexpr int kLayerH = 100;
  static constexpr int kBase = 95;

  // The castle of the rank alone, outlined, on a clear layer of kLayerW x kLayerH cells.
  static PixelCanvas castle(int rank);
  // "Castle<rank>", 240 x 200: the castle on a grassy mound, clear around.
  static PixelCanvas picture(int rank);
  // "CastleBg<rank>", 640 x 960: sky, hills, the castle and its grounds,
  // which grow richer with the rank; the top 120 and the bottom 140 units
  // lie under the header and the footer.
  static PixelCanvas backdrop(int rank);
};

}  // namespace scenery
