/*
 * Each method draws one fixed picture on a PixelCanvas of its own and returns it, so the methods
 * share no state and can run in any order. The constructor takes pixels and a scale, but all later
 * coordinates count cells: 96 x 64 at scale 2 is a grid of 48 x 32. Painting runs from back to
 * front, because a later shape overwrites an earlier one. Shapes inside an outlinedPart use that
 * part's local coordinates. Scattered details come from an Rng with a constant seed, so an added
 * draw shifts all the draws after it.
 */
#include "ExpeditionPainter.h"

#include <cmath>

#include "Props.h"

namespace scenery {

namespace {

// Measures from the centre of the cell, hence the +0.5. On a grid with an even number of cells the
// middle lies on a cell border: with cx 30, columns 29 and 30 are both half a cell away, which
// keeps round shapes symmetrical.
double distance(int x, int y, double cx, double cy) {
  return std::hypot(x + 0.5 - cx, y + 0.5 - cy);
}

}  // namespace

// The post comes first, so that the board, which reaches down to row 19, hides its top end.
PixelCanvas ExpeditionPainter::floorSign() const {
  PixelCanvas c(96, 64, 2);
  // the post, planted in a tuft of floor dust
  c.outlinedPart(19, 12, 8, 20, [&](PixelCanvas& p) {
    p.rect(1, 0, 5, 19, col("brown"));
    p.vline(1, 0, 18, col("tan"));
    p.vline(5, 0, 18, col("dark-brown"));
    p.hline(0, 6, 19, col("dark-brown"));
  });
  // the board, shaped as an arrow, with an arrow painted on it
  c.outlinedPart(1, 1, 47, 19, [&](PixelCanvas& b) {
    b.polygon({{1, 1}, {36, 1}, {44, 9}, {36, 17}, {1, 17}}, col("brown"));
    for (int j = 2; j < 17; j += 4) b.hline(2, 34, j, col("tan"));
    // A polygon does not fill its lowest y, so the board's last row is 16, not 17. There the
    // slanted edge crosses at x = 36.5, which makes 36 the last filled column and the right end of
    // this shadow.
    b.hline(2, 36, 16, col("dark-brown"));
    b.rect(6, 8, 18, 3, col("cream"));
    b.polygon({{23, 5}, {30, 9}, {23, 13}}, col("cream"));
    b.set(3, 3, col("gold"));
    b.set(3, 15, col("gold"));
  });
  return c;
}

PixelCanvas ExpeditionPainter::floorPlate() const {
  PixelCanvas c(112, 28, 2);
  const int w = c.width(), h = c.height();
  Props::woodGrain(c, 0, 0, w, h, 5);
  c.hline(1, w - 2, 1, col("tan"));
  c.hline(1, w - 2, h - 2, col("dark-brown"));
  c.hline(2, w - 3, h - 1, col("dark-gold"));
  for (int x : {2, w - 3}) {
    c.set(x, h / 2 - 1, col("gold"));
    c.set(x, h / 2, col("dark-gold"));
  }
  // The corners are cut after the wood is laid. Writing kClear through set really erases a cell,
  // whereas blit would skip it.
  c.set(0, 0, kClear);
  c.set(w - 1, 0, kClear);
  c.set(0, h - 1, kClear);
  c.set(w - 1, h - 1, kClear);
  Props::inkEdge(c);
  return c;
}

PixelCanvas ExpeditionPainter::bannerBand(bool dark) const {
  PixelCanvas c(640, 140, 4);
  const int w = c.width(), h = c.height();
  const Colour trim = dark ? col("dark-red") : col("gold");
  const Colour trimDark = dark ? col("ink") : col("dark-gold");
  const Colour trimLight = dark ? col("red") : col("yellow");
  if (dark) {
    c.bands(3, h - 4,
            {col("ink"), col("dark-purple"), col("dark-red"), col("dark-purple"), col("ink")});
  } else {
    // Naming blue twice makes the middle twice as deep, as bands gives each list entry an equal
    // share: the 29 rows split into 8, 7, 7 and 7. The dithering between the two blues does not
    // show.
    c.bands(3, h - 4, {col("dark-blue"), col("blue"), col("blue"), col("dark-blue")});
  }
  // Three rows of trim at the top (0 to 2) and at the bottom (32 to 34), just outside the cloth's
  // rows 3 to 31. Only the top one ends in the light colour.
  for (int y : {0, h - 3}) {
    c.hline(0, w - 1, y, trimDark);
    c.hline(0, w - 1, y + 1, trim);
    c.hline(0, w - 1, y + 2, y == 0 ? trimLight : trimDark);
  }
  // stitching along both edges
  for (int x = 1; x < w; x += 3) {
    c.set(x, 4, dark ? col("dark-red") : col("light-sky"));
    c.set(x, h - 5, dark ? col("dark-red") : col("light-sky"));
  }
  Rng rng(dark ? 913 : 311);
  for (int i = 0; i < 26; ++i) {
    // These bounds leave room for the cross below, which is one cell larger on each side, so that
    // it stays off the stitching in rows 4 and 30.
    const int x = rng.range(2, w - 3), y = rng.range(7, h - 8);
    const Colour spark = dark ? col("lava") : col("white");
    c.set(x, y, spark);
    // The test of dark comes first, so the dark band makes no chance draw and its sparks stay
    // single cells.
    if (!dark && rng.chance(40)) {
      c.set(x - 1, y, col("light-sky"));
      c.set(x + 1, y, col("light-sky"));
      c.set(x, y - 1, col("light-sky"));
      c.set(x, y + 1, col("light-sky"));
    }
  }
  return c;
}

PixelCanvas ExpeditionPainter::gameOverVeil() const {
  PixelCanvas c(640, 210, 2);
  const int w = c.width(), h = c.height();
  c.bands(0, h - 1,
          {col("ink"), col("dark-purple"), col("dark-red"), col("dark-purple"), col("ink")});
  // a low moon and the graves of the party along the bottom
  c.disc(w - 30, 18, 8, col("dark-red"));
  // A second disc in the sky's colour, moved right and up, covers part of the first and leaves a
  // crescent.
  c.disc(w - 27, 16, 7, col("dark-purple"));
  Rng rng(4242);
  for (int i = 0; i < 40; ++i) c.set(rng.range(0, w - 1), rng.range(2, 40), col("dark-red"));
  const int groundY = h - 10;
  c.rect(0, groundY, w, h - groundY, col("ink"));
  c.dither(0, groundY - 2, w, 2, col("ink"));
  for (int x : {18, 64, 112, 206, 254, 300}) {
    // The heights vary with x instead of using the Rng. For x = 64 this gives 16: the part starts
    // at row 95 - 16 - 1 = 78 and the stone fills rows 79 to 94, right down to the ground at row
    // 95.
    const int gh = 12 + (x % 5);
    c.outlinedPart(x - 6, groundY - gh - 1, 13, gh + 2, [&](PixelCanvas& g) {
      g.roundRect(1, 1, 11, gh, 4, col("dark-grey"));
      g.vline(2, 3, gh - 1, col("grey"));
      g.rect(6, 4, 1, 6, col("ink"));
      g.rect(4, 6, 5, 1, col("ink"));
    });
  }
  return c;
}

PixelCanvas ExpeditionPainter::treasureRays() const {
  PixelCanvas c(240, 240, 4);
  const double cx = c.width() / 2.0, cy = c.height() / 2.0, r = c.width() / 2.0 - 1;
  const double pi = std::acos(-1.0);
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) {
      const double d = distance(x, y, cx, cy);
      if (d > r) continue;
      // the outer part of the burst thins out into single cells
      if (d > r * 0.75 && ((x + y) & 1) == 1) continue;
      // Adding pi moves the angle from -pi..pi to 0..2 pi, so that the wedge number is not
      // negative. The circle has 16 wedges and the even ones are painted. Cell (40, 30) has an
      // angle of about 3.19, which falls in wedge 8, and at a distance of 10.5 it is yellow.
      const double a = std::atan2(y + 0.5 - cy, x + 0.5 - cx) + pi;
      const int wedge = static_cast<int>(a / (2 * pi / 16));
      if (wedge % 2 == 0) c.set(x, y, d < r * 0.5 ? col("yellow") : col("gold"));
    }
  // The discs cover the middle, where the wedges become too narrow for clean cells.
  c.disc(static_cast<int>(cx), static_cast<int>(cy), 9, col("yellow"));
  c.disc(static_cast<int>(cx), static_cast<int>(cy), 6, col("cream"));
  return c;
}

PixelCanvas ExpeditionPainter::ribbonTitle() const {
  PixelCanvas c(460, 68, 4);
  const int w = c.width();
  // the folded tails behind the band, then the band
  for (bool right : {false, true}) {
    // Both ends use the same drawing, mirrored for the right. The left tail takes columns 1 to 16
    // and the right one 98 to 113. The band, columns 11 to 103, is drawn later and hides six
    // columns of each.
    PixelCanvas tail = PixelCanvas::layer(16, 12);
    tail.polygon({{0, 0}, {15, 0}, {15, 11}, {0, 11}, {5, 6}}, col("dark-red"));
    tail.polygon({{11, 0}, {15, 0}, {15, 4}}, col("ink"));
    tail.outline(col("ink"));
    c.blit(right ? tail.mirrored() : tail, right ? w - 17 : 1, 5);
  }
  c.outlinedPart(11, 0, w - 22, 15, [&](PixelCanvas& b) {
    const int bw = b.width();
    b.rect(1, 1, bw - 2, 13, col("red"));
    b.hline(1, bw - 2, 1, col("orange"));
    b.hline(1, bw - 2, 3, col("gold"));
    b.hline(1, bw - 2, 11, col("gold"));
    b.hline(1, bw - 2, 13, col("dark-red"));
    b.dither(1, 12, bw - 2, 1, col("dark-red"));
  });
  return c;
}

PixelCanvas ExpeditionPainter::dungeonMap() const {
  PixelCanvas c(580, 330, 2);
  const int w = c.width(), h = c.height(), b = 4, split = 84;
  Rng rng(580);
  // meadow and hills above
  c.bands(b, split, {col("leaf"), col("green"), col("green"), col("dark-green")});
  for (int i = 0; i < 5; ++i) {
    const int x = 30 + i * 56 + rng.range(-8, 8);
    c.ellipse(x, split - 6, 26, 12, col("dark-green"));
    // The lighter ellipse sits higher and further left, which leaves a dark rim at the lower right
    // as the hill's shadow.
    c.ellipse(x - 3, split - 9, 20, 8, col("green"));
  }
  for (int i = 0; i < 14; ++i) {
    // Separate declarators fix the order of the draws, x before y. The chance draw follows, so
    // each tree uses three values here.
    const int x = rng.range(10, w - 40), y = rng.range(18, split - 14);
    if (rng.chance(50)) {
      Props::pineTree(c, x, y, 9, col("dark-green"), col("ink"));
    } else {
      Props::roundTree(c, x, y, 3, col("green"), col("dark-green"), col("leaf"));
    }
  }
  for (int i = 0; i < 50; ++i)
    Props::tuft(c, rng.range(6, w - 7), rng.range(8, split - 2), col("leaf"));
  // the cliff edge and the cavern below, darker with depth
  c.bands(split + 1, h - b - 1,
          {col("dark-grey"), col("dark-purple"), col("dark-purple"), col("ink")});
  c.hline(0, w - 1, split, col("ink"));
  c.dither(0, split + 1, w, 2, col("ink"));
  // A step of at least 8 keeps the stalactites, six cells wide, from overlapping and makes sure
  // that the loop ends.
  for (int x = rng.range(2, 8); x < w; x += rng.range(8, 16)) {
    const int len = rng.range(3, 8);
    c.polygon({{x - 3, split + 1}, {x + 3, split + 1}, {x, split + 1 + len}}, col("dark-grey"));
  }
  for (int i = 0; i < 12; ++i) {
    // A gem reaches five rows above y, so the highest tip is at row 99, clear of the longest
    // stalactite, which ends at row 92.
    const int x = rng.range(10, w - 10), y = rng.range(split + 20, h - 14);
    const Colour gem = i % 3 == 0 ? col("teal") : i % 3 == 1 ? col("ice") : col("purple");
    c.polygon({{x - 2, y}, {x, y - 5}, {x + 2, y}}, gem);
    c.set(x, y - 3, col("white"));
  }
  for (int i = 0; i < 3; ++i) {
    const int x = 30 + i * 70 + rng.range(0, 20);
    c.ellipse(x, h - b - 6, 12, 3, col("lava"));
    c.hline(x - 6, x + 4, h - b - 7, col("orange"));
  }
  // the dungeon's mouth where the road goes down
  c.outlinedPart(236, split - 22, 36, 30, [&](PixelCanvas& m) {
    m.ellipse(18, 29, 17, 28, col("grey"));
    m.ellipse(18, 29, 11, 20, col("ink"));
    m.vline(5, 14, 29, col("light-grey"));
  });
  // the wooden frame of the map
  Props::woodGrain(c, 0, 0, w, b, 1);
  Props::woodGrain(c, 0, h - b, w, b, 2);
  Props::woodGrain(c, 0, 0, b, h, 3);
  Props::woodGrain(c, w - b, 0, b, h, 4);
  // With b = 4 the gold line lies on row and column 3, the innermost cells of the wood.
  c.frame(b - 1, b - 1, w - 2 * (b - 1), h - 2 * (b - 1), col("gold"));
  c.frame(0, 0, w, h, col("ink"));
  return c;
}

PixelCanvas ExpeditionPainter::mapFlag() const {
  PixelCanvas c(40, 56, 2);
  c.outlinedPart(0, 0, 20, 28, [&](PixelCanvas& f) {
    f.vline(4, 3, 26, col("light-grey"));
    f.vline(5, 3, 26, col("dark-grey"));
    f.rect(3, 1, 4, 2, col("gold"));
    f.set(4, 1, col("yellow"));
    f.polygon({{6, 4}, {18, 9}, {6, 14}}, col("red"));
    // Shades the lower part of the pennant, over the red already there.
    f.polygon({{6, 10}, {18, 9}, {6, 14}}, col("dark-red"));
    f.set(9, 8, col("yellow"));
    f.set(10, 8, col("yellow"));
    // Drawn after the pole, so that the earth covers its foot.
    f.ellipse(5, 26, 4, 1, col("dark-brown"));
  });
  return c;
}

// The ribbons are drawn first and the discs cover their upper ends. The star is given as its ten
// outline points: polygon fills between pairs of crossings, so five lines crossing each other
// would leave a hole in the middle.
PixelCanvas ExpeditionPainter::mapMedal() const {
  PixelCanvas c(40, 40, 2);
  c.outlinedPart(0, 0, 20, 20, [&](PixelCanvas& m) {
    m.polygon({{6, 9}, {10, 11}, {5, 19}, {2, 17}}, col("red"));
    m.polygon({{14, 9}, {10, 11}, {15, 19}, {18, 17}}, col("blue"));
    m.disc(10, 8, 7, col("dark-gold"));
    m.disc(10, 8, 6, col("gold"));
    m.disc(9, 7, 4, col("yellow"));
    // a five-pointed star in the middle
    m.polygon(
        {{10, 3}, {11, 6}, {14, 6}, {12, 8}, {13, 11}, {10, 9}, {7, 11}, {8, 8}, {6, 6}, {9, 6}},
        col("dark-gold"));
  });
  return c;
}

PixelCanvas ExpeditionPainter::mapRing() const {
  PixelCanvas c(88, 88, 4);
  const double cx = c.width() / 2.0, cy = c.height() / 2.0;
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) {
      // The ranges are half open and do not overlap, so a cell gets one colour at most. In row 11,
      // column 18 is yellow (7.52), 19 is gold (8.51) and 21 is dark gold (10.51, even sum). Cells
      // nearer than 7.5 stay clear and show what lies beneath.
      const double d = distance(x, y, cx, cy);
      if (d >= 7.5 && d < 8.5) c.set(x, y, col("yellow"));
      if (d >= 8.5 && d < 10) c.set(x, y, col("gold"));
      if (d >= 10 && d < 10.8 && ((x + y) & 1) == 0) c.set(x, y, col("dark-gold"));
    }
  return c;
}

PixelCanvas ExpeditionPainter::iconRetreat() const {
  PixelCanvas c(64, 64, 2);
  c.outlinedPart(2, 1, 28, 30, [&](PixelCanvas& f) {
    f.vline(5, 2, 28, col("brown"));
    f.vline(6, 2, 28, col("dark-brown"));
    f.rect(4, 0, 4, 2, col("gold"));
    // the cloth waving to the right
    f.polygon({{7, 3}, {16, 5}, {25, 3}, {25, 16}, {16, 18}, {7, 16}}, col("white"));
    // Repaints the half beyond the fold at x = 16 in grey, over the white of the whole cloth.
    f.polygon({{16, 5}, {25, 3}, {25, 16}, {16, 18}}, col("light-grey"));
    f.hline(8, 15, 10, col("light-grey"));
    f.ellipse(6, 28, 5, 1, col("dark-brown"));
  });
  return c;
}

PixelCanvas ExpeditionPainter::iconResume() const {
  PixelCanvas c(64, 64, 2);
  c.outlinedPart(4, 1, 24, 30, [&](PixelCanvas& g) {
    g.rect(1, 0, 22, 3, col("brown"));
    g.rect(1, 26, 22, 3, col("brown"));
    g.hline(1, 22, 0, col("tan"));
    g.hline(1, 22, 26, col("tan"));
    // the glass, sand running from the top into the bottom
    g.polygon({{3, 3}, {20, 3}, {13, 14}, {13, 15}, {20, 25}, {3, 25}, {10, 15}, {10, 14}},
              col("light-sky"));
    g.polygon({{6, 6}, {17, 6}, {12, 13}, {11, 13}}, col("sand"));
    g.polygon({{11, 18}, {12, 18}, {18, 25}, {5, 25}}, col("sand"));
    g.vline(11, 14, 18, col("sand"));
    g.vline(4, 4, 8, col("white"));
    // The posts stand just outside the glass, whose body begins at column 3, and join the two
    // plates.
    for (int x : {2, 21}) g.vline(x, 3, 25, col("dark-brown"));
  });
  return c;
}

}  // namespace scenery
