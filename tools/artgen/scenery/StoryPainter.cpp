/*
 * Paints the story, title, share and door pictures back to front: later paint covers earlier
 * paint, so the order of the calls is part of each picture. A canvas is created with the picture's
 * size and a scale, and the coordinates count cells, so 560 x 320 at scale 2 is laid out on 280 x
 * 160. Each picture method builds and returns a canvas of its own, and book_ is the one thing they
 * share. The landscapes run from sky through hills and grass to castle and people, using the
 * helpers at the top. Where details are scattered, the method seeds its own Rng, so an extra draw
 * shifts the later details of that picture only.
 */
#include "StoryPainter.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "CastlePainter.h"
#include "Props.h"
#include "Rng.h"

namespace scenery {

namespace {

// At scale 2 the 560 x 320 pictures have 280 x 160 cells and the 560 x 400 ones 280 x 200; the
// fixed positions below rely on this.
constexpr int kStoryScale = 2;

// Called as the last step before the return, so that nothing painted up to the picture's edge
// covers the border.
void frameBorder(PixelCanvas& c) {
  c.frame(0, 0, c.width(), c.height(), col("ink"));
}

// Clouds stop 40 cells short of the right edge, which keeps their starting points left of the sun
// at width - 30.
void daySky(PixelCanvas& c, int bottom, Rng& rng) {
  c.bands(0, bottom, {col("sky"), col("sky"), col("light-sky"), col("light-sky")});
  Props::sun(c, c.width() - 30, 20, 7);
  for (int x = 10; x < c.width() - 40; x += rng.range(50, 80))
    Props::cloud(c, x, rng.range(16, 40), rng.range(20, 32), rng);
}

// The far ridge stays within 6 rows of top and the near one within 4 rows of top + 10, so the near
// hills never rise above the far ones. The seed only shifts the waves: raising and celebration
// both pass the rank and so show the same skyline. The columns run down to bottom, and grass
// called afterwards covers that last row.
void hills(PixelCanvas& c, int top, int bottom, Colour far, Colour near, int seed) {
  for (int x = 0; x < c.width(); ++x) {
    const int t1 = top + static_cast<int>(6 * std::sin(x * 0.035 + seed));
    c.vline(x, t1, bottom, far);
    const int t2 = top + 10 + static_cast<int>(4 * std::sin(x * 0.06 + seed * 2));
    c.vline(x, t2, bottom, near);
  }
}

void grass(PixelCanvas& c, int top, Rng& rng) {
  c.rect(0, top, c.width(), c.height() - top, col("leaf"));
  c.hline(0, c.width() - 1, top, col("yellow"));
  // The darker dither starts halfway down but keeps the full height, so it runs past the last row:
  // with top 128 of 160 it covers rows 144 to 175 and relies on the canvas to clip.
  c.dither(0, top + (c.height() - top) / 2, c.width(), c.height() - top, col("green"));
  for (int i = 0; i < c.width() / 2; ++i)
    Props::tuft(c, rng.range(0, c.width() - 1), rng.range(top + 2, c.height() - 1), col("green"));
}

// Top row of the castle layer's outline within the columns, for scaffolding.
int castleTop(const PixelCanvas& castle, int x0, int x1) {
  // Scans whole rows from the top, so the first hit is the highest cell in any of the columns,
  // both ends included. The row counts in the castle's own layer; the caller has to add the offset
  // at which it places the castle.
  for (int y = 0; y < castle.height(); ++y)
    for (int x = x0; x <= x1; ++x)
      if (castle.opaque(x, y)) return y;
  // With nothing opaque in the columns the last row is returned, which callers can't tell from a
  // real outline there.
  return castle.height() - 1;
}

// Spreads people evenly from x0 and sets every second one 3 rows lower. A skipMid above 0 keeps
// that many cells free on either side of the picture's centre.
void crowd(PixelCanvas& c, int x0, int x1, int baseY, int count, Props::Pose pose, int skipMid) {
  if (count <= 0) return;
  // The step is at least 10 cells, so a large count in a narrow span runs out of room at x1 and
  // fewer people are drawn. The return above also keeps count from being zero in this division.
  const int step = std::max(10, (x1 - x0) / count);
  int i = 0;
  for (int x = x0; x <= x1 && i < count; x += step, ++i) {
    // A skipped place still uses up its index, so the number drawn can be below count while the
    // others keep their looks and rows.
    if (skipMid > 0 && std::abs(x - c.width() / 2) < skipMid) continue;
    Props::person(c, x, baseY + (i % 2) * 3, Props::crowdMember(i, pose));
  }
}

// The bottom row of the layer lands on baseY, and the stones leave one empty cell on all sides of
// it as room for an outline.
void stonePile(PixelCanvas& c, int x, int baseY) {
  c.outlinedPart(x, baseY - 13, 26, 14, [](PixelCanvas& l) {
    for (int row = 0; row < 3; ++row)
      for (int k = 0; k < 3 - row; ++k) {
        // Each row has one stone fewer and moves half a stone right and 4 up: row 0 starts at
        // columns 1, 9 and 17, row 1 at 5 and 13, row 2 at 9.
        const int bx = 1 + row * 4 + k * 8, by = 9 - row * 4;
        l.rect(bx, by, 7, 4, col("stone"));
        l.hline(bx, bx + 6, by, col("light-grey"));
        l.hline(bx, bx + 6, by + 3, col("grey"));
        l.vline(bx + 7, by, by + 3, col("grey"));
      }
  });
}

void logPile(PixelCanvas& c, int x, int baseY) {
  c.outlinedPart(x, baseY - 11, 30, 12, [](PixelCanvas& l) {
    for (int row = 0; row < 3; ++row)
      for (int k = 0; k < 3 - row; ++k) {
        const int cx = 5 + row * 4 + k * 8, cy = 8 - row * 3;
        // Logs are 18 long but only 8 apart, so each one covers most of the log before it and
        // leaves that log's left end showing, where the tan disc marks the cut.
        l.rect(cx - 4, cy - 1, 18, 3, col("brown"));
        l.disc(cx - 4, cy, 1, col("tan"));
      }
  });
}

void bunting(PixelCanvas& c, int x0, int y0, int x1, int y1, int sag) {
  static const char* kCloth[] = {"red", "yellow", "blue", "leaf", "pink"};
  int k = 0;
  for (int x = x0; x <= x1; ++x) {
    const double t = double(x - x0) / std::max(1, x1 - x0);
    // The term 4 * t * (1 - t) is 0 at both ends and 1 in the middle, so the string drops by
    // exactly sag there. From (6, 92) to (106, 108) with sag 6, column 56 gives 92 + 8 + 6 = 106.
    const int y = static_cast<int>(y0 + (y1 - y0) * t + sag * 4 * t * (1 - t));
    c.set(x, y, col("dark-brown"));
    // A pennant hangs from every sixth column, starting at x0, and the five colours repeat in
    // turn.
    if ((x - x0) % 6 == 0) {
      const Colour cl = col(kCloth[k++ % 5]);
      c.polygon({{x, y + 1}, {x + 4, y + 1}, {x + 2, y + 5}}, cl);
    }
  }
}

}  // namespace

// Only a reference is kept, so the book must outlive the painter.
StoryPainter::StoryPainter(const TemplateBook& book) : book_(book) {}

PixelCanvas StoryPainter::raising(int rank) const {
  Rng rng(400 + rank);
  PixelCanvas c(560, 320, kStoryScale);
  const int ground = 128, cx = 80;
  daySky(c, ground, rng);
  hills(c, 96, ground, col("green"), col("leaf"), rank);
  grass(c, ground, rng);
  c.ellipse(c.width() / 2, ground + 3, 80, 5, col("tan"));

  // Kept as a separate layer because castleTop has to read its outline; once blitted, its cells
  // can't be told from the sky and hills.
  const PixelCanvas castle = CastlePainter::castle(rank);
  // Puts row kBase of the castle layer on the ground line; the other pictures place their castles
  // by the same rule.
  const int cy = ground - CastlePainter::kBase;
  c.blit(castle, cx, cy);

  // scaffolding over the newest, right-hand part of the castle
  const int top = std::max(4, cy + castleTop(castle, 62, 110) + 4);
  // The scaffold starts 4 rows below the highest castle cell in columns 62 to 110, and never above
  // row 4 of the picture. The layer is as large as the canvas and sits at 0, 0, so picture
  // coordinates can be used inside it.
  c.outlinedPart(0, 0, c.width(), c.height(), [&](PixelCanvas& scaffold) {
    for (int x = cx + 64; x <= cx + 112; x += 12) scaffold.vline(x, top, ground, col("brown"));
    // Planks lie 14 rows apart from top + 4. The workers further down start at the same row and
    // step by 28, so each stands just above every second plank; change the two loops together.
    for (int y = top + 4; y < ground - 2; y += 14) {
      scaffold.rect(cx + 62, y, 52, 2, col("tan"));
      scaffold.hline(cx + 62, cx + 113, y + 1, col("brown"));
    }
    scaffold.line(cx + 64, ground, cx + 112, top + 4, col("brown"));
  });

  // a wooden crane lifting a block
  const int mx = cx + 140;
  c.outlinedPart(0, 0, c.width(), c.height(), [&](PixelCanvas& crane) {
    // The mast top, max(6, top - 10), is repeated for the jib, the brace and the rope below, and
    // these have to stay equal for the crane to hold together.
    crane.rect(mx, std::max(6, top - 10), 3, ground - std::max(6, top - 10) + 1, col("brown"));
    crane.vline(mx, std::max(6, top - 10), ground, col("tan"));
    crane.rect(mx - 34, std::max(6, top - 10), 42, 2, col("brown"));
    crane.line(mx + 1, std::max(6, top - 10) + 12, mx + 8, std::max(6, top - 10), col("brown"));
  });
  // The jib is 2 cells thick, so the rope starts right under it, 4 cells in from its tip.
  const int hookX = mx - 30, ropeTop = std::max(6, top - 10) + 2;
  c.vline(hookX, ropeTop, ropeTop + 20, col("dark-grey"));
  // stonePile starts its layer 13 rows above the base it is given, so + 34 makes the load begin at
  // ropeTop + 21, the row after the rope's end.
  stonePile(c, hookX - 4, ropeTop + 34);

  // workers on the planks and on the ground
  for (int y = top + 4, i = 0; y < ground - 16 && i < 3; y += 28, ++i)
    Props::person(c, cx + 76 + i * 12, y - 1, Props::crowdMember(i + rank, Props::Pose::Hammer));
  Props::person(c, 40, ground + 14, Props::crowdMember(rank + 3, Props::Pose::Carry));
  Props::person(c, 62, ground + 18, Props::crowdMember(rank + 4, Props::Pose::Hammer));
  Props::person(c, 238, ground + 16, Props::crowdMember(rank + 5, Props::Pose::Carry));
  stonePile(c, 8, ground + 22);
  logPile(c, 240, ground + 28);
  frameBorder(c);
  return c;
}

PixelCanvas StoryPainter::celebration(int rank) const {
  Rng rng(500 + rank);
  PixelCanvas c(560, 320, kStoryScale);
  const int ground = 128, cx = 80;
  // Even ranks celebrate at night with stars and fireworks, odd ranks by day with confetti.
  const bool night = rank % 2 == 0;
  if (night) {
    c.bands(0, ground, {col("ink"), col("dark-blue"), col("blue"), col("purple")});
    Props::stars(c, 0, 80, 70, rng);
    static const char* kA[] = {"red", "yellow", "pink", "leaf", "sky"};
    // One more firework is added for every three ranks: 4 at rank 2, 6 at rank 6. The second
    // colour is two places on in the list of five, so it always differs from the first.
    for (int i = 0; i < 4 + rank / 3; ++i)
      Props::firework(c, rng.range(16, c.width() - 16), rng.range(12, 50), rng.range(7, 12),
                      col(kA[i % 5]), col(kA[(i + 2) % 5]));
    // Painted after the fireworks, so the hills cover any sparks that fall below the skyline.
    hills(c, 96, ground, col("dark-blue"), col("dark-green"), rank);
  } else {
    daySky(c, ground, rng);
    hills(c, 96, ground, col("green"), col("leaf"), rank);
  }
  grass(c, ground, rng);
  if (night) c.dither(0, ground, c.width(), c.height() - ground, col("green"));
  c.ellipse(c.width() / 2, ground + 3, 80, 5, col("tan"));
  c.blit(CastlePainter::castle(rank), cx, ground - CastlePainter::kBase);
  // The two strings mirror each other, high at the picture's edges and 16 rows lower beside the
  // centre.
  bunting(c, 6, ground - 36, c.width() / 2 - 34, ground - 20, 6);
  bunting(c, c.width() / 2 + 34, ground - 20, c.width() - 7, ground - 36, 6);

  Props::king(c, c.width() / 2, ground + 20, true);
  // The gap of 16 keeps the king clear. At rank 1 the step is 252 / 7 = 36 and the nearest people
  // stand at 122 and 158, so nobody is left out; at rank 2 the step is 31 and the one at 138 is
  // dropped.
  crowd(c, 14, c.width() - 14, ground + 26, 6 + rank, Props::Pose::Cheer, 16);
  if (!night) Props::confetti(c, 0, 0, c.width(), ground + 10, 140, rng);
  frameBorder(c);
  return c;
}

PixelCanvas StoryPainter::throneRoom() const {
  PixelCanvas c(560, 400, kStoryScale);
  const int w = c.width(), h = c.height(), floorY = 150;
  // back wall of stone
  c.rect(0, 0, w, floorY, col("grey"));
  for (int y = 0; y < floorY; y += 6) {
    c.hline(0, w - 1, y, col("dark-grey"));
    // Every second course starts 7 cells in, half of a 14-cell block, so the joints are staggered.
    // The light edge in the next loop begins one cell later and is 13 long, filling the space
    // between two joints.
    for (int x = (y / 6) % 2 * 7; x < w; x += 14) c.vline(x, y, y + 5, col("dark-grey"));
    for (int x = (y / 6) % 2 * 7 + 1; x < w; x += 14) c.hline(x, x + 12, y + 1, col("stone"));
  }
  // tall windows with light
  for (int x : {40, 224}) {
    c.rect(x - 1, 19, 18, 52, col("ink"));
    c.rect(x, 20, 16, 50, col("light-sky"));
    c.ellipse(x + 8, 20, 8, 6, col("light-sky"));
    c.vline(x + 8, 14, 70, col("ink"));
    c.hline(x, x + 15, 44, col("ink"));
    c.dither(x - 6, 74, 28, floorY - 74, col("light-grey"));
  }
  // banners with the crown
  for (int x : {92, 172}) {
    c.rect(x, 10, 18, 64, col("red"));
    c.dither(x + 12, 10, 6, 64, col("dark-red"));
    c.hline(x - 1, x + 18, 9, col("gold"));
    c.polygon({{x, 74}, {x + 18, 74}, {x + 9, 82}}, col("red"));
    c.stamp(book_.get("Crown"), x + 2, 30);
    c.frame(x - 1, 9, 20, 66, col("ink"));
  }
  // pillars
  for (int x : {6, 68, 196, 258}) {
    c.rect(x, 0, 16, floorY, col("stone"));
    c.vline(x + 1, 0, floorY, col("light-grey"));
    c.dither(x + 11, 0, 5, floorY, col("grey"));
    c.rect(x - 2, floorY - 8, 20, 8, col("light-grey"));
    c.rect(x - 2, 0, 20, 6, col("light-grey"));
    c.frame(x - 2, floorY - 8, 20, 8, col("ink"));
    // The side lines run only from row 6 to floorY - 9, between the capital and the base, which
    // both stick out 2 cells beyond the shaft.
    c.vline(x - 1, 6, floorY - 9, col("ink"));
    c.vline(x + 16, 6, floorY - 9, col("ink"));
  }
  // chequered floor and the carpet
  for (int y = floorY; y < h; ++y)
    for (int x = 0; x < w; ++x)
      c.set(x, y, (((x / 12) + ((y - floorY) / 8)) & 1) ? col("cream") : col("sand"));
  // Drawn after the tiles because row floorY belongs to the first row of the chequered floor.
  c.hline(0, w - 1, floorY, col("ink"));
  // Three nested shapes leave a dark stripe along each side, 2 cells wide at the far end and 4 at
  // the near end, which adds to the depth. The carpet starts behind the steps, and these cover it
  // down to floorY.
  c.polygon({{126, floorY - 14}, {154, floorY - 14}, {180, h}, {100, h}}, col("red"));
  c.polygon({{128, floorY - 14}, {152, floorY - 14}, {176, h}, {104, h}}, col("dark-red"));
  c.polygon({{130, floorY - 14}, {150, floorY - 14}, {172, h}, {108, h}}, col("red"));
  // the throne on its steps
  for (int s = 0; s < 3; ++s) {
    // Each step is 5 rows lower and 6 cells wider on both sides, so all three stay centred under
    // the throne.
    c.rect(104 - s * 6, floorY - 14 + s * 5, 72 + s * 12, 5, col("light-grey"));
    c.hline(104 - s * 6, 175 + s * 6, floorY - 14 + s * 5, col("white"));
    c.frame(104 - s * 6, floorY - 14 + s * 5, 72 + s * 12, 5, col("ink"));
  }
  // The feet end at row 59 of this layer, which is floorY - 15 in the picture, directly on the top
  // step. The king is painted afterwards with his base at the step's row, so that he appears in
  // front of the seat.
  c.outlinedPart(120, floorY - 74, 40, 62, [&](PixelCanvas& throne) {
    throne.rect(6, 0, 28, 50, col("gold"));
    throne.ellipse(20, 2, 14, 4, col("gold"));
    throne.rect(10, 6, 20, 40, col("red"));
    throne.dither(24, 6, 6, 40, col("dark-red"));
    throne.rect(0, 34, 40, 8, col("gold"));
    throne.rect(2, 42, 6, 18, col("dark-gold"));
    throne.rect(32, 42, 6, 18, col("dark-gold"));
    throne.hline(0, 39, 34, col("yellow"));
    throne.disc(20, 3, 2, col("red"));
  });
  Props::king(c, 140, floorY - 14, false);
  frameBorder(c);
  return c;
}

PixelCanvas StoryPainter::village() const {
  Rng rng(601);
  PixelCanvas c(560, 400, kStoryScale);
  const int ground = 110;
  daySky(c, ground, rng);
  hills(c, 80, ground, col("green"), col("leaf"), 3);
  grass(c, ground, rng);
  c.polygon({{120, ground}, {160, ground}, {220, c.height()}, {60, c.height()}}, col("tan"));
  // houses: huts of the first castle, big and small
  const PixelCanvas hut = CastlePainter::castle(1);
  const PixelCanvas house = CastlePainter::castle(2);
  // The buildings go from back to front, with bases 2, 4, 30 and 44 rows below the ground line, so
  // a nearer one covers a farther one. This house starts at -40 and is cut by the left edge.
  c.blit(house, -40, ground - CastlePainter::kBase + 2);
  c.blit(hut.mirrored(), 150, ground - CastlePainter::kBase + 4);
  c.blit(hut, 20, ground + 30 - CastlePainter::kBase);
  c.blit(house.mirrored(), 180, ground + 44 - CastlePainter::kBase);
  Props::roundTree(c, 120, ground + 2, 8, col("green"), col("dark-green"), col("leaf"));
  Props::roundTree(c, 262, ground + 70, 9, col("green"), col("dark-green"), col("leaf"));
  Props::roundTree(c, 14, ground + 84, 9, col("green"), col("dark-green"), col("leaf"));
  // a well in the square
  c.outlinedPart(128, ground + 50, 24, 26, [&](PixelCanvas& well) {
    well.rect(2, 14, 20, 10, col("stone"));
    for (int x = 3; x < 22; x += 5) well.vline(x, 14, 23, col("grey"));
    well.hline(2, 21, 14, col("light-grey"));
    well.vline(3, 2, 13, col("brown"));
    well.vline(20, 2, 13, col("brown"));
    well.polygon({{0, 4}, {12, -2}, {23, 4}}, col("red"));
    well.hline(0, 23, 4, col("dark-red"));
    well.vline(12, 5, 12, col("dark-grey"));
  });
  for (int i = 0; i < 7; ++i)
    Props::person(c, 60 + i * 26 + rng.range(-4, 4), ground + 70 + (i % 3) * 14,
                  Props::crowdMember(i, Props::Pose::Stand));
  for (int i = 0; i < 12; ++i)
    Props::flower(c, rng.range(4, c.width() - 4), rng.range(ground + 4, c.height() - 4),
                  col("pink"));
  frameBorder(c);
  return c;
}

PixelCanvas StoryPainter::dungeonMouth() const {
  Rng rng(602);
  PixelCanvas c(560, 400, kStoryScale);
  const int w = c.width(), h = c.height(), ground = 150;
  c.bands(0, ground, {col("ink"), col("dark-purple"), col("dark-blue"), col("purple")});
  Props::stars(c, 0, 70, 80, rng);
  Props::moon(c, 230, 24, 9);
  // the mountain with the mouth
  PixelCanvas m = PixelCanvas::layer(w, h);
  m.polygon({{10, ground + 2}, {70, 40}, {110, 56}, {150, 24}, {200, 60}, {270, ground + 2}},
            col("dark-grey"));
  m.dither(150, 24, 120, ground - 20, col("ink"));
  m.line(70, 40, 110, 56, col("grey"));
  m.line(110, 56, 150, 24, col("grey"));
  m.line(10, ground + 2, 70, 40, col("grey"));
  m.ellipse(140, ground - 24, 30, 26, col("ink"));
  // Continues the arch downwards: the ellipse spans columns 110 to 170 at its middle row, and this
  // rectangle has the same 61 columns from that row on.
  m.rect(110, ground - 24, 61, 27, col("ink"));
  m.outline(col("black"));
  c.blit(m, 0, 0);
  // eyes in the dark
  for (auto [x, y] :
       {std::pair{124, ground - 30}, {150, ground - 22}, {136, ground - 12}, {162, ground - 36}}) {
    c.set(x, y, col("red"));
    c.set(x + 3, y, col("red"));
    c.set(x, y - 1, col("dark-red"));
    c.set(x + 3, y - 1, col("dark-red"));
  }
  Props::torch(c, 102, ground - 30, col("lava"), col("yellow"), col("dark-grey"));
  Props::torch(c, 178, ground - 30, col("lava"), col("yellow"), col("dark-grey"));
  // Must follow the mountain, whose foot and mouth reach 2 rows below the ground line and are
  // trimmed here.
  c.rect(0, ground, w, h - ground, col("dark-green"));
  c.dither(0, ground, w, h - ground, col("ink"));
  c.hline(0, w - 1, ground, col("green"));
  for (int s = 0; s < 5; ++s)
    c.hline(116 + s * 2, 164 - s * 2, ground - 2 - s * 3, col("dark-grey"));
  // bats
  for (int i = 0; i < 5; ++i) {
    const int x = rng.range(40, 240), y = rng.range(30, 100);
    c.hline(x - 2, x + 2, y, col("black"));
    c.set(x - 3, y - 1, col("black"));
    c.set(x + 3, y - 1, col("black"));
    c.set(x, y + 1, col("black"));
  }
  // heroes looking at the mouth, from behind the hill
  for (int i = 0; i < 4; ++i) {
    Props::Person p = Props::crowdMember(i + 2, Props::Pose::Stand);
    // The weapon below is drawn at fixed offsets to the right of x, so every hero has to face the
    // same way for it to fit the figure.
    p.mirror = false;
    const int x = 86 + i * 36, y = h - 24 + (i % 2) * 6;
    Props::person(c, x, y, p);
    c.line(x + 5, y - 10, x + 9, y - 19, col("light-grey"));
    c.set(x + 5, y - 9, col("gold"));
  }
  frameBorder(c);
  return c;
}

PixelCanvas StoryPainter::treasure() const {
  Rng rng(603);
  PixelCanvas c(560, 400, kStoryScale);
  const int w = c.width(), h = c.height(), floorY = 140;
  c.fill(col("dark-purple"));
  for (int by = 0; by < floorY; by += 8)
    for (int bx = (by / 8) % 2 * 10 - 10; bx < w; bx += 20) {
      c.frame(bx, by, 20, 8, col("ink"));
      c.hline(bx + 1, bx + 18, by + 1, col("purple"));
    }
  c.rect(0, floorY, w, h - floorY, col("dark-grey"));
  c.dither(0, floorY, w, h - floorY, col("ink"));
  c.hline(0, w - 1, floorY, col("grey"));
  // light falling on the chest
  for (int y = 0; y < floorY + 40; ++y) {
    // The beam widens by one cell on each side every three rows, from 20 at the top to 79 at row
    // 179. Only alternate cells are set, and every third row is left out, so the wall shows
    // through.
    const int half = 20 + y / 3;
    for (int x = w / 2 - half; x <= w / 2 + half; ++x)
      if (((x + y) & 1) == 0 && (y % 3)) c.set(x, y, col("purple"));
  }
  for (int i = 0; i < 40; ++i) {
    const int x = w / 2 + rng.range(-70, 70), y = floorY + 34 + rng.range(-6, 14);
    c.ellipse(x, y, 2, 1, col("gold"));
    c.set(x - 1, y - 1, col("yellow"));
  }
  // The chest is painted at its normal size and then copied with each cell as a 2 x 2 block, which
  // doubles it without a second drawing. Its base row 36 becomes row 72 and lands at floorY + 36,
  // on top of the coins painted before it.
  PixelCanvas big = PixelCanvas::layer(40, 40);
  Props::chest(big, 20, 36, true);
  PixelCanvas scaled = PixelCanvas::layer(80, 80);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) scaled.rect(x * 2, y * 2, 2, 2, big.at(x, y));
  c.blit(scaled, w / 2 - 40, floorY + 40 - 76);
  for (int i = 0; i < 10; ++i) {
    const int x = w / 2 + rng.range(-90, 90), y = rng.range(40, floorY);
    c.set(x, y, col("white"));
    c.set(x - 1, y, col("yellow"));
    c.set(x + 1, y, col("yellow"));
    c.set(x, y - 1, col("yellow"));
    c.set(x, y + 1, col("yellow"));
  }
  c.stamp(book_.get("Skull"), 30, floorY + 20);
  c.stamp(book_.get("Skull"), 232, floorY + 30);
  frameBorder(c);
  return c;
}

PixelCanvas StoryPainter::peace() const {
  Rng rng(604);
  PixelCanvas c(560, 400, kStoryScale);
  const int ground = 140, cx = 80;
  c.bands(0, ground, {col("purple"), col("pink"), col("orange"), col("sand"), col("yellow")});
  Props::sun(c, 40, ground - 24, 12);
  // a rainbow over the castle
  static const char* kBow[] = {"red", "orange", "yellow", "leaf", "sky", "blue", "purple"};
  for (int band = 0; band < 7; ++band) {
    // Each band is 3 cells thick and its radius is 3 less than the one before, so the colours meet
    // without overlapping: 120 to 118, then 117 to 115. The factor 0.8 flattens the bow, whose top
    // is at row 130 - 96 = 34.
    const int r = 120 - band * 3;
    for (int a = 0; a <= 180; ++a) {
      const double t = a * 3.14159265 / 180.0;
      for (int k = 0; k < 3; ++k)
        c.set(c.width() / 2 + static_cast<int>(std::lround(std::cos(t) * (r - k))),
              ground - 10 - static_cast<int>(std::lround(std::sin(t) * (r - k) * 0.8)),
              col(kBow[band]));
    }
  }
  // Comes after the rainbow so that the hills hide its feet, which end at row ground - 10.
  hills(c, 108, ground, col("dark-green"), col("green"), 7);
  grass(c, ground, rng);
  c.blit(CastlePainter::castle(10), cx, ground - CastlePainter::kBase);
  Props::king(c, c.width() / 2, ground + 30, true);
  // The step is 256 / 16 = 16, and the places at 124, 140 and 156 lie within 18 of the centre, so
  // 13 of the 16 people are drawn around the king.
  crowd(c, 12, c.width() - 12, ground + 40, 16, Props::Pose::Cheer, 18);
  Props::confetti(c, 0, 0, c.width(), ground, 100, rng);
  frameBorder(c);
  return c;
}

namespace {

// The glyphs of the name and the cells between them.
std::vector<std::string> glyphs(StoryPainter::Name name) {
  if (name == StoryPainter::Name::kLatin)
    return {"GlyphLatinZ", "GlyphLatinE", "GlyphLatinM", "GlyphLatinO"};
  return {"GlyphZe", "GlyphMo"};
}

}  // namespace

// Each glyph counts with a gap of 2 cells after it; the last gap is taken off again, and 6 cells
// are added for a margin of 3 on each side. Two glyphs 10 cells wide at stroke 3 would give (24 -
// 2) * 3 + 6 = 72. Callers use it to centre the name before logo draws it.
int StoryPainter::logoWidth(const TemplateBook& book, int stroke, Name name) {
  int cells = 0;
  for (const std::string& g : glyphs(name)) cells += book.get(g).width() + 2;
  return (cells - 2) * stroke + 6;
}

int StoryPainter::logo(PixelCanvas& c, int x, int y, int stroke, Name name) const {
  const PixelTemplate& first = book_.get(glyphs(name).front());
  // The first glyph sets the height of the layer and of the colour bands, so the glyphs of a name
  // should be equally tall.
  const int w = logoWidth(book_, stroke, name), h = first.height() * stroke + 8;
  PixelCanvas l = PixelCanvas::layer(w, h);
  int at = 3;
  for (const std::string& g : glyphs(name)) {
    const PixelTemplate& glyph = book_.get(g);
    l.stamp(glyph, at, 3, false, stroke);
    at += (glyph.width() + 2) * stroke;
  }
  // golden strokes: bright on top, deep at the foot, a white glint on each
  const int glyphH = first.height() * stroke;
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      if (!l.opaque(i, j)) continue;
      // Splits the glyph height into thirds, counted from the 3-row margin: with glyphH 30, rows 3
      // to 12 are yellow, 13 to 22 gold and 23 to 32 dark gold.
      const int band = (j - 3) * 3 / glyphH;
      l.set(i, j, band <= 0 ? col("yellow") : band == 1 ? col("gold") : col("dark-gold"));
      // Marks upper left corners, where both the cell above and the cell to the left are empty.
      // Recolouring leaves the shape as it is, so the test holds during the scan, but it has to
      // run before the outlines fill those neighbours.
      if (!l.opaque(i, j - 1) && !l.opaque(i - 1, j)) l.set(i, j, col("white"));
    }
  // Each call goes around the shape as it stands, so the ink line encloses the red one; together
  // they need 2 of the 3 margin cells.
  l.outline(col("dark-red"));
  l.outline(col("ink"));
  // drop shadow
  for (int j = h - 1; j >= 0; --j)
    for (int i = w - 1; i >= 0; --i)
      if (l.opaque(i, j)) c.set(x + i + 1, y + j + 2, col("ink"));
  // The shadow lies one cell right and two down on the target canvas, so the logo must come after
  // it and leave only the lower right rim visible. The shadow is not counted in the returned
  // width.
  c.blit(l, x, y);
  return w;
}

PixelCanvas StoryPainter::titleLogo(Name name) const {
  PixelCanvas c(480, 240, 4);
  const int stroke = 3;
  const int w = logoWidth(book_, stroke, name);
  // a sword laid behind the name
  c.outlinedPart(4, 0, c.width(), c.height(), [&](PixelCanvas& sword) {
    const int sy = 46;
    sword.rect(14, sy, 86, 3, col("light-grey"));
    sword.hline(14, 99, sy, col("white"));
    sword.polygon({{100, sy - 1}, {108, sy + 1}, {100, sy + 3}}, col("light-grey"));
    sword.rect(8, sy - 4, 3, 11, col("gold"));
    sword.rect(2, sy, 6, 3, col("brown"));
    sword.disc(1, sy + 1, 1, col("gold"));
  });
  // Drawn after the sword so that the letters cover the blade; the picture gets no background of
  // its own.
  logo(c, (c.width() - w) / 2, 4, stroke, name);
  return c;
}

PixelCanvas StoryPainter::title() const {
  Rng rng(700);
  PixelCanvas c(640, 960, 4);
  const int w = c.width(), h = c.height();
  c.bands(0, 170,
          {col("ink"), col("dark-blue"), col("blue"), col("purple"), col("pink"), col("orange")});
  Props::stars(c, 0, 80, 90, rng);
  Props::moon(c, 130, 22, 6);
  for (int x = 0; x < w; ++x) {
    // A zigzag ridge between rows 140 and 155 that repeats every 12 columns, since 5 * 12 = 60.
    // Column 4 gives 31 - 30 = 1, halved to 0, a peak at 140; column 10 gives |1 - 30| / 2 = 14,
    // so 154.
    const int peak = 140 + std::abs((x * 5 + 11) % 60 - 30) / 2;
    c.vline(x, peak, 175, col("dark-purple"));
  }
  // the great castle on its hill
  c.outlinedPart(0, 0, w, h, [&](PixelCanvas& hill) {
    hill.ellipse(80, 200, 90, 40, col("green"));
    hill.dither(0, 180, w, 60, col("dark-green"));
    hill.hline(0, w - 1, 161, col("leaf"));
    hill.rect(0, 200, w, 40, col("green"));
  });
  c.blit(CastlePainter::castle(10), 20, 162 - CastlePainter::kBase);
  // the road winding down to the dungeon's mouth
  for (int y = 170; y < h; ++y) {
    // The road swings up to 30 cells to either side of the centre and widens towards the viewer,
    // from 9 cells at row 170 to 21 at the bottom row.
    const int x = 80 + static_cast<int>(30 * std::sin((y - 170) * 0.07));
    c.hline(x - 4 - (y - 170) / 10, x + 4 + (y - 170) / 10, y, col("tan"));
  }
  PixelCanvas mouth = PixelCanvas::layer(60, 40);
  mouth.polygon({{0, 39}, {10, 10}, {30, 2}, {50, 10}, {59, 39}}, col("dark-grey"));
  mouth.dither(30, 4, 30, 36, col("ink"));
  mouth.ellipse(30, 26, 12, 10, col("ink"));
  mouth.rect(18, 26, 25, 14, col("ink"));
  mouth.set(26, 28, col("red"));
  mouth.set(29, 28, col("red"));
  mouth.set(33, 31, col("red"));
  mouth.set(36, 31, col("red"));
  mouth.outline(col("black"));
  c.blit(mouth, 110, 196);
  Props::pineTree(c, 18, 214, 22, col("dark-green"), col("ink"));
  Props::pineTree(c, 34, 226, 18, col("dark-green"), col("ink"));
  Props::pineTree(c, 146, 236, 20, col("dark-green"), col("ink"));
  return c;
}

PixelCanvas StoryPainter::share(Name name) const {
  Rng rng(800);
  PixelCanvas c(400, 400, 2);
  const int ground = 176;
  c.bands(0, ground, {col("blue"), col("sky"), col("sky"), col("light-sky")});
  Props::cloud(c, 10, 70, 30, rng);
  Props::cloud(c, 150, 60, 30, rng);
  hills(c, 148, ground, col("green"), col("leaf"), 5);
  grass(c, ground, rng);
  // As in title and the rank pictures, the castle's layer starts 60 cells left of the picture's
  // centre; here that is 100 - 60.
  c.blit(CastlePainter::castle(10), 40, ground - CastlePainter::kBase);
  const int stroke = 3;
  logo(c, (c.width() - logoWidth(book_, stroke, name)) / 2, 6, stroke, name);
  frameBorder(c);
  return c;
}

// Only the left half is ever painted, with its meeting edge at the last column; the right half is
// its mirror image, so any change appears on both doors.
PixelCanvas StoryPainter::doorHalf(bool right) const {
  PixelCanvas c(320, 960, 4);
  const int w = c.width(), h = c.height();
  // planks
  for (int x = 0; x < w; ++x) {
    const int plank = x % 10;
    c.vline(x, 0, h - 1, plank == 0 ? col("dark-brown") : plank == 1 ? col("tan") : col("brown"));
  }
  // The marks move one cell right per row and start over after five rows. They stay in columns 3
  // to 7 of each 10-cell plank and never touch a joint.
  for (int y = 7; y < h; y += 23)
    for (int x = 3; x < w; x += 10) c.set(x + (y / 23) % 5, y, col("dark-brown"));
  // iron bands with rivets
  for (int y : {24, 116, 208}) {
    c.rect(0, y, w, 6, col("dark-grey"));
    c.hline(0, w - 1, y, col("grey"));
    c.hline(0, w - 1, y + 5, col("ink"));
    for (int x = 4; x < w; x += 8) c.set(x, y + 2, col("light-grey"));
  }
  // frame: ink at the outer edge, gold at the meeting edge
  c.rect(0, 0, 3, h, col("dark-brown"));
  c.vline(0, 0, h - 1, col("ink"));
  // Painted after the iron bands, so the gold edge runs unbroken over their ends.
  c.rect(w - 3, 0, 3, h, col("gold"));
  c.vline(w - 3, 0, h - 1, col("yellow"));
  c.vline(w - 1, 0, h - 1, col("dark-gold"));
  // half of the crest that meets the other door
  PixelCanvas crest = PixelCanvas::layer(2 * w, 60);
  crest.disc(w, 30, 24, col("gold"));
  crest.disc(w, 30, 21, col("red"));
  crest.disc(w, 30, 19, col("dark-red"));
  crest.disc(w, 30, 18, col("red"));
  const PixelTemplate& crown = book_.get("Crown");
  // At scale 2 half of the drawn crown is as wide as the template itself, so this centres it on
  // the joint, one cell to the left.
  crest.stamp(crown, w - crown.width() * 2 / 2 - 1, 22, false, 2);
  // The outline is added while the crest is still whole; after the cut it would also draw an ink
  // line down the joint.
  crest.outline(col("ink"));
  PixelCanvas half = PixelCanvas::layer(w, 60);
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < w; ++x) half.set(x, y, crest.at(x, y));
  // The crest's centre, row 30 of its layer, lands on row 120, the middle of the 240-row door,
  // over the middle iron band.
  c.blit(half, 0, 90);
  // a ring handle
  c.ellipse(w - 12, 150, 5, 6, col("ink"));
  c.ellipse(w - 12, 150, 3, 4, col("brown"));
  c.disc(w - 12, 144, 1, col("gold"));
  c.frame(w - 16, 141, 9, 4, col("ink"));
  return right ? c.mirrored() : c;
}

PixelCanvas StoryPainter::doorsShut() const {
  PixelCanvas c(640, 960, 4);
  c.blit(doorHalf(false), 0, 0);
  // Each half is 80 cells wide, half of this canvas, so the mirrored door starts at the centre and
  // the two gold edges touch.
  c.blit(doorHalf(true), c.width() / 2, 0);
  return c;
}

}  // namespace scenery
