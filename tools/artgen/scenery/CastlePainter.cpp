/*
 * Draws a castle of a given rank as pixel art, alone on a green mound or standing in a full scene
 * with sky, road and gardens. The rank passes through materialOf, whose colours and switches a
 * Builder keeps for its drawing methods, and through buildCastle, which lays the parts on one
 * layer from back to front. The finished layer is then blitted over scenery painted before it.
 * Painting order decides what covers what, and several steps find a shape again by reading back
 * the colour an earlier step left, so steps cannot be swapped freely.
 */
#include "CastlePainter.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "Props.h"
#include "Rng.h"

namespace scenery {

namespace {

// The ground row. Walls, doors and gates fill down to and including it, hence the B - top + 1 in
// their heights.
constexpr int B = CastlePainter::kBase;
// Tower pairs and the mound are placed from this column, while buildCastle writes the middle as a
// plain 60, so the two have to agree.
constexpr int CX = CastlePainter::kLayerW / 2;

// The look shared by all parts of one castle. Doors, gates, palisades and banners use fixed
// colours instead, so a rank 4 castle has stone towers behind a wooden palisade.
struct Material {
  Colour body, dark, light;
  Colour roof, roofDark, roofLight;
  // Chooses upright planks for wall faces; false gives courses of blocks.
  bool wood;
  bool litWindows;
  bool goldTrim;
};

// Ranks 1 to 3 are wooden, windows light up from 7 and gold trim starts at 8. Any number outside 1
// to 9 gets the richest look, so callers clamp first to keep a low rank from landing there.
Material materialOf(int rank) {
  auto m = [](const char* b, const char* d, const char* l, const char* r, const char* rd,
              const char* rl, bool wood, bool lit, bool gold) {
    return Material{col(b), col(d), col(l), col(r), col(rd), col(rl), wood, lit, gold};
  };
  switch (rank) {
    case 1:
    case 2:
      return m("tan", "brown", "sand", "sand", "dark-gold", "yellow", true, false, false);
    case 3:
      return m("tan", "brown", "sand", "red", "dark-red", "orange", true, false, false);
    case 4:
    case 5:
    case 6:
      return m("stone", "grey", "light-grey", "red", "dark-red", "orange", false, false, false);
    case 7:
      return m("stone", "grey", "light-grey", "blue", "dark-blue", "sky", false, true, false);
    case 8:
      return m("light-grey", "stone", "white", "blue", "dark-blue", "sky", false, true, true);
    case 9:
      return m("cream", "sand", "white", "red", "dark-red", "orange", false, true, true);
    default:
      return m("white", "light-grey", "white", "gold", "dark-gold", "yellow", false, true, true);
  }
}

// The castle is built part by part; each part gets its own outline so that
// parts in front stand out from the parts behind.
class Builder {
 public:
  // The material is copied into m_, which matters because castle() passes a temporary.
  explicit Builder(const Material& m)
      : m_(m), out_(PixelCanvas::layer(CastlePainter::kLayerW, CastlePainter::kLayerH)) {}

  PixelCanvas& result() { return out_; }

  // The callback must draw on the canvas it is handed, not on out_, or its pixels miss the outline
  // step. The part covers the whole layer from (0, 0), so coordinates inside the callback are
  // castle coordinates. Later parts cover earlier ones.
  void part(const std::function<void(PixelCanvas&)>& draw) {
    out_.outlinedPart(0, 0, out_.width(), out_.height(), draw);
  }

  // A wall face from x, w wide, from row top down to the ground.
  void body(PixelCanvas& l, int x, int w, int top, bool shade = true) const {
    l.rect(x, top, w, B - top + 1, m_.body);
    if (m_.wood) {
      for (int i = x + 2; i < x + w - 1; i += 3) l.vline(i, top + 1, B, m_.dark);
    } else {
      // Each course is four rows: three of block face, then a dotted mortar line. The upright
      // joints are six columns apart and move by three on every other course, at x + 1, x + 7 and
      // then x + 4, x + 10, so that they never line up between neighbouring courses.
      for (int y = top + 3, row = 0; y <= B; y += 4, ++row) {
        for (int i = x; i < x + w; ++i)
          if ((i & 1) == 0) l.set(i, y, m_.dark);
        for (int i = x + (row & 1) * 3 + 1; i < x + w - 1; i += 6)
          l.vline(i, y - 3, y - 1, m_.dark);
      }
    }
    // The shadow takes the right quarter of the wall but at least two columns: 7 for a width of
    // 28, 2 for a width of 9. The light left edge is drawn afterwards and stays unbroken.
    if (shade) l.dither(x + w - std::max(2, w / 4), top, std::max(2, w / 4), B - top + 1, m_.dark);
    l.vline(x, top, B, m_.light);
    if (m_.goldTrim) l.hline(x, x + w - 1, top, col("gold"));
  }

  // Teeth two wide with gaps of two stand above row top. The loop condition admits a tooth only if
  // both its columns fit, so a width of 14 gives teeth at offsets 0, 4, 8 and 12 and ends flush on
  // both sides. The row under the dark line sticks out by one pixel each way as a ledge.
  void crenels(PixelCanvas& l, int x, int w, int top) const {
    for (int i = x; i + 1 < x + w; i += 4) {
      l.rect(i, top - 2, 2, 2, m_.body);
      l.set(i, top - 2, m_.light);
    }
    l.rect(x, top, w, 1, m_.dark);
    l.rect(x - 1, top + 1, w + 2, 1, m_.body);
  }

  // baseY is the wall's top row and h the rise to the tip. For w = 10, half is 6, so the eaves run
  // from cx - 6 to cx + 6 and overhang the wall.
  void cone(PixelCanvas& l, int cx, int w, int baseY, int h) const {
    const int half = w / 2 + 1;
    l.polygon(
        {{cx - half, baseY + 1}, {cx, baseY - h}, {cx + 1, baseY - h}, {cx + half + 1, baseY + 1}},
        m_.roof);
    // The plain roof colour serves as a mask: only pixels that still have it are darkened, which
    // keeps both shading passes inside the polygon. They must therefore run before the light edge
    // and the eaves are drawn.
    for (int y = baseY - h + 3; y <= baseY; y += 3)
      for (int x = cx - half; x <= cx + half; ++x)
        if (l.at(x, y) == m_.roof && (x & 1)) l.set(x, y, m_.roofDark);
    for (int y = baseY - h; y <= baseY; ++y)
      for (int x = cx + 1; x <= cx + half; ++x)
        if (l.at(x, y) == m_.roof && ((x + y) & 1)) l.set(x, y, m_.roofDark);
    l.line(cx - half, baseY, cx, baseY - h, m_.roofLight);
    l.hline(cx - half, cx + half, baseY, m_.roofDark);
    // The eaves have just covered the gold top row that body drew, so the trim is repeated here.
    if (m_.goldTrim) l.hline(cx - half, cx + half, baseY, col("gold"));
  }

  // x0 and x1 are the wall's first and last columns; the roof reaches three further on each side.
  // A wall from 47 to 72 gets eaves from 44 to 75.
  void gable(PixelCanvas& l, int x0, int x1, int baseY, int h) const {
    const int cx = (x0 + x1) / 2;
    l.polygon({{x0 - 3, baseY + 1}, {cx, baseY - h}, {cx + 1, baseY - h}, {x1 + 3, baseY + 1}},
              m_.roof);
    // Rows are two apart, so y / 2 grows by one each time and the dark marks slide one column per
    // row, giving slanting tiles.
    for (int y = baseY - h + 2; y <= baseY; y += 2)
      for (int x = x0 - 3; x <= x1 + 3; ++x)
        if (l.at(x, y) == m_.roof && ((x + y / 2) % 3 == 0)) l.set(x, y, m_.roofDark);
    l.line(x0 - 3, baseY, cx, baseY - h, m_.roofLight);
    l.hline(x0 - 3, x1 + 3, baseY, m_.roofDark);
  }

  void window(PixelCanvas& l, int x, int y, int w, int h) const {
    const Colour glass = m_.litWindows ? col("yellow") : col("ink");
    l.rect(x - 1, y - 1, w + 2, h + 2, m_.dark);
    l.rect(x, y, w, h, glass);
    // Darkening the two top corners rounds the window's head. A pane two wide would lose its whole
    // top row, so it stays square.
    if (w >= 3) {
      l.set(x, y, m_.dark);
      l.set(x + w - 1, y, m_.dark);
    }
    if (m_.litWindows && w >= 3) l.vline(x + w / 2, y + 1, y + h - 1, col("dark-gold"));
  }

  void door(PixelCanvas& l, int cx, int w, int h) const {
    // The planks of the door end exactly on row B: h - 1 rows starting at B - h + 2. The ellipse
    // then rounds the head above them.
    l.rect(cx - w / 2, B - h + 2, w, h - 1, col("brown"));
    l.ellipse(cx, B - h + 2, w / 2 - 1, 2, col("brown"));
    for (int i = cx - w / 2 + 1; i < cx + w / 2; i += 2)
      l.vline(i, B - h + 2, B, col("dark-brown"));
    l.set(cx + w / 4, B - h / 2, col("gold"));
  }

  void gate(PixelCanvas& l, int cx, int w, int h) const {
    l.rect(cx - w / 2 - 1, B - h, w + 2, h + 1, m_.dark);
    l.rect(cx - w / 2, B - h + 3, w, h - 2, col("ink"));
    l.ellipse(cx, B - h + 3, w / 2 - 1, 3, col("ink"));
    // The bars stop at row B - 2, so the portcullis seems to hang just clear of the ground.
    for (int i = cx - w / 2 + 1; i < cx + w / 2; i += 3)
      l.vline(i, B - h + 2, B - 2, col("dark-grey"));
    for (int y = B - h + 4; y < B - 1; y += 3)
      l.hline(cx - w / 2, cx + w / 2 - 1, y, col("dark-grey"));
  }

  void palisade(PixelCanvas& l, int x0, int x1, int h) const {
    for (int x = x0; x + 2 <= x1; x += 3) {
      // Neighbouring stakes differ in height by one row, since x / 3 alternates between even and
      // odd as x moves by three. From x = 18 the tops are B - h, B - h + 1, B - h and so on.
      const int top = B - h + ((x / 3) % 2);
      l.rect(x, top, 3, B - top + 1, col("brown"));
      l.vline(x, top, B, col("tan"));
      l.vline(x + 2, top, B, col("dark-brown"));
      l.set(x + 1, top - 1, col("brown"));
      // Clearing both corners beside the raised middle pixel sharpens the stake. It has to follow
      // the two vlines, which would fill the corners again.
      l.set(x, top, kClear);
      l.set(x + 2, top, kClear);
    }
    l.hline(x0, x1, B - h / 2, col("dark-brown"));
  }

  void flag(PixelCanvas& l, int x, int top, Colour cloth, bool right = true) const {
    Props::pennant(l, x, top, 6, cloth, right);
  }

  void banner(PixelCanvas& l, int x, int y, int h, Colour cloth) const {
    l.rect(x, y, 5, h, cloth);
    l.hline(x - 1, x + 5, y - 1, col("gold"));
    // Three single pixels below the cloth make a ragged hem.
    l.set(x + 2, y + h, cloth);
    l.set(x, y + h, cloth);
    l.set(x + 4, y + h, cloth);
    l.set(x + 2, y + h / 2, col("gold"));
    l.set(x + 1, y + h / 2, col("yellow"));
    l.set(x + 3, y + h / 2, col("yellow"));
  }

  // A tower with a cone roof or battlements; windows down its face.
  void tower(int cx, int w, int h, bool coneRoof, int roofH, Colour flagCloth) {
    const int x = cx - w / 2, top = B - h;
    part([&](PixelCanvas& l) {
      body(l, x, w, top);
      // In both branches the flag starts seven rows above the highest point, either the roof tip
      // at top - roofH or the teeth at top - 2.
      if (coneRoof) {
        cone(l, cx, w, top, roofH);
        if (flagCloth != kClear) flag(l, cx, top - roofH - 7, flagCloth);
      } else {
        crenels(l, x, w, top);
        if (flagCloth != kClear) flag(l, cx, top - 9, flagCloth);
      }
      // Windows keep out of the lowest rows. A tower 46 high has them at B - 42, B - 32, B - 22
      // and B - 12; the next, at B - 2, fails the test.
      for (int y = top + 4; y < B - 8; y += 10) window(l, cx - 1, y, 2, 3);
    });
  }

  // The castle is symmetric about its middle column: the same tower dx to
  // either side of it, the left one first.
  void towerPair(int dx, int w, int h, bool coneRoof, int roofH, Colour flagCloth) {
    tower(CX - dx, w, h, coneRoof, roofH, flagCloth);
    tower(CX + dx, w, h, coneRoof, roofH, flagCloth);
  }

  // Both ends are inclusive. The side shadow is turned off because towers are set over a wall that
  // runs on behind them.
  void curtain(int x0, int x1, int h) {
    part([&](PixelCanvas& l) {
      body(l, x0, x1 - x0 + 1, B - h, false);
      crenels(l, x0, x1 - x0 + 1, B - h);
    });
  }

 private:
  Material m_;
  PixelCanvas out_;
};

void fence(PixelCanvas& l, int x0, int x1) {
  for (int x = x0; x <= x1; x += 4) l.rect(x, B - 5, 1, 6, col("brown"));
  l.hline(x0, x1, B - 4, col("tan"));
  l.hline(x0, x1, B - 2, col("tan"));
}

// Each case lists its parts from back to front: the main hall or keep, then inner towers, the wall
// with its gate, and the outer towers last. Moving a call changes what hides what.
void buildCastle(Builder& b, int rank) {
  const Colour red = col("red"), blue = col("blue"), gold = col("gold");
  switch (rank) {
    case 1:
      b.part([&](PixelCanvas& l) {
        fence(l, 30, 46);
        fence(l, 74, 90);
      });
      b.part([&](PixelCanvas& l) {
        b.body(l, 47, 26, B - 12);
        b.gable(l, 47, 72, B - 12, 13);
        b.door(l, 60, 6, 8);
        b.window(l, 51, B - 8, 2, 2);
        l.vline(80, B - 22, B, col("brown"));
        Props::pennant(l, 80, B - 22, 0, red, true);
      });
      break;
    case 2:
      b.part([&](PixelCanvas& l) {
        fence(l, 22, 36);
        fence(l, 92, 104);
      });
      b.tower(84, 9, 32, true, 9, red);
      b.part([&](PixelCanvas& l) {
        b.body(l, 38, 38, B - 16);
        b.gable(l, 38, 75, B - 16, 16);
        b.door(l, 57, 7, 10);
        b.window(l, 43, B - 11, 3, 3);
        b.window(l, 68, B - 11, 3, 3);
      });
      break;
    case 3:
      b.part([&](PixelCanvas& l) {
        b.body(l, 40, 40, B - 28);
        b.gable(l, 40, 79, B - 28, 15);
        b.window(l, 46, B - 24, 3, 3);
        b.window(l, 71, B - 24, 3, 3);
      });
      b.part([&](PixelCanvas& l) {
        b.palisade(l, 18, 102, 15);
        b.door(l, 60, 12, 12);
      });
      b.towerPair(45, 10, 30, true, 9, red);
      break;
    case 4:
      b.tower(60, 28, 46, true, 13, red);
      b.part([&](PixelCanvas& l) {
        b.palisade(l, 18, 102, 15);
        b.door(l, 60, 12, 12);
      });
      b.towerPair(45, 10, 30, true, 9, kClear);
      break;
    case 5:
      b.tower(60, 30, 52, true, 15, red);
      b.curtain(14, 106, 18);
      b.part([&](PixelCanvas& l) { b.gate(l, 60, 14, 14); });
      b.towerPair(47, 14, 32, false, 0, red);
      break;
    case 6:
      b.tower(60, 30, 56, true, 16, red);
      b.curtain(10, 110, 20);
      b.part([&](PixelCanvas& l) { b.gate(l, 60, 14, 15); });
      b.towerPair(44, 14, 40, true, 12, red);
      break;
    case 7:
      b.tower(60, 32, 62, true, 18, red);
      b.towerPair(24, 12, 48, true, 12, kClear);
      b.curtain(8, 112, 21);
      b.part([&](PixelCanvas& l) {
        b.gate(l, 60, 16, 16);
        // Banners are five wide and mirrored about the line between columns 59 and 60, so the two
        // x values add up to 115, here 26 and 89. The pairs of the higher ranks follow the same
        // sum.
        b.banner(l, 26, B - 18, 9, red);
        b.banner(l, 89, B - 18, 9, red);
      });
      b.towerPair(48, 14, 33, false, 0, blue);
      break;
    case 8:
      b.tower(60, 34, 66, true, 20, gold);
      b.towerPair(26, 12, 52, true, 13, red);
      b.curtain(6, 114, 22);
      b.part([&](PixelCanvas& l) {
        b.gate(l, 60, 16, 17);
        b.banner(l, 22, B - 19, 10, red);
        b.banner(l, 93, B - 19, 10, red);
      });
      b.towerPair(48, 16, 36, true, 11, blue);
      break;
    case 9:
      b.tower(60, 36, 68, true, 22, gold);
      b.towerPair(27, 14, 56, true, 15, blue);
      b.curtain(4, 116, 23);
      b.part([&](PixelCanvas& l) {
        b.gate(l, 60, 18, 18);
        b.banner(l, 19, B - 20, 11, blue);
        b.banner(l, 96, B - 20, 11, blue);
        // Three steps widen towards the viewer: columns 50 to 70, then 49 to 71, then 48 to 72 on
        // row B. They come after the gate to lie over its foot.
        for (int s = 0; s < 3; ++s) l.hline(50 - s, 70 + s, B - 2 + s, col("light-grey"));
      });
      b.towerPair(49, 14, 40, true, 11, red);
      break;
    default:
      b.tower(60, 38, 68, true, 24, red);
      b.towerPair(28, 14, 58, true, 16, blue);
      b.towerPair(13, 10, 46, true, 10, kClear);
      b.curtain(3, 117, 24);
      b.part([&](PixelCanvas& l) {
        b.gate(l, 60, 18, 19);
        b.banner(l, 17, B - 21, 12, red);
        b.banner(l, 98, B - 21, 12, red);
        b.banner(l, 38, B - 21, 12, blue);
        b.banner(l, 77, B - 21, 12, blue);
        for (int s = 0; s < 3; ++s) l.hline(49 - s, 71 + s, B - 2 + s, col("light-grey"));
      });
      b.towerPair(50, 16, 44, true, 12, red);
      // a crown on the great spire
      b.part([&](PixelCanvas& l) {
        // The crown is placed from the top of the layer, not from B, so it does not follow a
        // change in the great tower's height or roof.
        l.rect(57, 0, 7, 3, col("gold"));
        l.set(57, 0, kClear);
        l.set(60, 0, kClear);
        l.set(63, 0, kClear);
        l.set(60, 1, col("red"));
        l.vline(60, 3, 4, col("dark-gold"));
      });
      break;
  }
}

}  // namespace

PixelCanvas CastlePainter::castle(int rank) {
  // Rank 0 or less is drawn as 1, and anything above kRanks as kRanks.
  rank = std::clamp(rank, 1, kRanks);
  Builder b(materialOf(rank));
  buildCastle(b, rank);
  return b.result();
}

PixelCanvas CastlePainter::picture(int rank) {
  PixelCanvas c(240, 200, 2);
  // The mound goes down first so that the foot of the castle covers its middle.
  c.outlinedPart(0, 0, kLayerW, kLayerH, [](PixelCanvas& mound) {
    mound.ellipse(CX, B + 2, 56, 3, col("green"));
    mound.ellipse(CX, B + 1, 54, 2, col("leaf"));
    mound.dither(CX - 50, B + 3, 100, 2, col("dark-green"));
  });
  c.blit(castle(rank), 0, 0);
  return c;
}

PixelCanvas CastlePainter::backdrop(int rank) {
  // Clamped here as well as in castle(), because the rank also feeds the seed and the branches
  // below.
  rank = std::clamp(rank, 1, kRanks);
  // One generator serves the clouds, tufts, road specks and flowers in turn, so adding or removing
  // a draw shifts the numbers that later steps receive.
  Rng rng(300 + rank);
  PixelCanvas c(640, 960, 4);
  const int w = c.width(), h = c.height();
  const int baseRow = 128;

  // sky, far mountains and hills; the sky's top, under the header on the
  // design stage, is the colour a taller screen continues above it
  c.bands(0, 126, {col("sky"), col("sky"), col("sky"), col("light-sky"), col("light-sky")});
  Props::sun(c, 24, 44, 6);
  Props::cloud(c, 100, 42, 26, rng);
  Props::cloud(c, 8, 72, 20, rng);
  Props::cloud(c, 122, 80, 18, rng);
  for (int x = 0; x < w; ++x) {
    // A zigzag ridge repeating about every 23 columns, between row 92 at the peaks and row 109 in
    // the dips. At x = 0 it gives 92 + 18 / 2 = 101, at x = 6 it gives 92. Only columns whose
    // ridge is above row 100 get snow.
    const int peak = 92 + std::abs((x * 3 + 17) % 70 - 35) / 2;
    c.vline(x, peak, 126, col("sky"));
    if (peak < 100 && (x % 3)) c.set(x, peak, col("white"));
    c.dither(x, peak + 3, 1, 126 - peak - 3, col("blue"));
  }
  for (int x = 0; x < w; ++x) {
    // The hills wave within four rows of 110, and the rank shifts the wave sideways so that the
    // skyline differs between ranks.
    const int top = 110 + static_cast<int>(4 * std::sin(x * 0.06 + rank));
    c.vline(x, top, 127, col("green"));
    c.set(x, top, col("leaf"));
  }

  // the castle's ground
  c.rect(0, baseRow - 2, w, h - baseRow + 2, col("leaf"));
  c.dither(0, baseRow + 30, w, h - baseRow - 30, col("green"));
  for (int i = 0; i < 160; ++i)
    Props::tuft(c, rng.range(0, w - 1), rng.range(baseRow, h - 1), col("green"));

  // the road to the gate and the square before it, richer with rank
  const Colour road = rank <= 3 ? col("tan") : rank <= 7 ? col("stone") : col("cream");
  const Colour roadDark = rank <= 3 ? col("brown") : rank <= 7 ? col("grey") : col("sand");
  // The road widens from 16 columns at the gate to 40 at the bottom edge, centred on column 80.
  c.polygon({{72, baseRow - 1}, {88, baseRow - 1}, {100, h}, {60, h}}, road);
  c.ellipse(80, baseRow + 18, rank <= 3 ? 34 : 50, 12, road);
  if (rank > 3) {
    // The road colour is the mask that keeps the paving on the road and the square, so this must
    // happen before other things are painted over them.
    for (int y = baseRow; y < h; y += 4)
      for (int x = 0; x < w; ++x)
        if (c.at(x, y) == road && (x & 1)) c.set(x, y, roadDark);
    // Single pixels between the dotted rows act as joints, six apart and shifted by three on
    // alternate rows: from x = 0 at row 130, from x = 3 at row 134.
    for (int y = baseRow + 2; y < h; y += 4)
      for (int x = (y / 4) % 2 * 3; x < w; x += 6)
        if (c.at(x, y) == road) c.set(x, y, roadDark);
  } else {
    for (int i = 0; i < 80; ++i) {
      const int x = rng.range(40, 120), y = rng.range(baseRow, h - 1);
      if (c.at(x, y) == road) c.set(x, y, roadDark);
    }
  }
  if (rank >= 9) {
    // the red carpet from the gate to the bottom of the screen
    c.polygon({{76, baseRow - 1}, {84, baseRow - 1}, {88, h}, {72, h}}, col("red"));
    c.polygon({{77, baseRow - 1}, {83, baseRow - 1}, {86, h}, {74, h}}, col("red"));
    // Finds the first and last red pixel of each row and turns them gold as a border. It relies on
    // the carpet being the only red between columns 60 and 99, so it comes before the castle and
    // the flowers.
    for (int y = baseRow; y < h; ++y) {
      int l = -1, r = -1;
      for (int x = 60; x < 100; ++x)
        if (c.at(x, y) == col("red")) {
          if (l < 0) l = x;
          r = x;
        }
      if (l >= 0) {
        c.set(l, y, col("gold"));
        c.set(r, y, col("gold"));
      }
    }
  }

  // the castle
  c.blit(castle(rank), 20, baseRow - kBase);

  // fields and fences for a young castle; hedges, lamps and statues later
  if (rank <= 3) {
    for (int row = 0; row < 6; ++row) {
      c.hline(4, 40, baseRow + 40 + row * 4, col("green"));
      c.hline(120, 156, baseRow + 40 + row * 4, col("green"));
      for (int x = 5; x < 40; x += 3) c.set(x, baseRow + 39 + row * 4, col("yellow"));
      for (int x = 121; x < 156; x += 3) c.set(x, baseRow + 39 + row * 4, col("yellow"));
    }
    for (int x = 2; x < 44; x += 5) c.vline(x, baseRow + 34, baseRow + 37, col("brown"));
    c.hline(2, 42, baseRow + 35, col("tan"));
  } else {
    for (int side = 0; side < 2; ++side) {
      const int x0 = side ? 112 : 6, x1 = side ? 154 : 48;
      c.rect(x0, baseRow + 36, x1 - x0, 5, col("dark-green"));
      c.hline(x0, x1 - 1, baseRow + 36, col("green"));
      c.dither(x0, baseRow + 37, x1 - x0, 3, col("green"));
      c.hline(x0, x1 - 1, baseRow + 41, col("ink"));
    }
  }
  if (rank >= 6) {
    for (int i = 0; i < 3; ++i) {
      for (int side = 0; side < 2; ++side) {
        // The lamps step outwards by three columns and down by 16 rows, from 56 and 104 to 50 and
        // 110, following the widening road.
        const int x = side ? 104 + i * 3 : 56 - i * 3, y = baseRow + 34 + i * 16;
        c.rect(x, y - 10, 1, 10, col("dark-grey"));
        c.rect(x - 1, y - 13, 3, 3, col("yellow"));
        c.frame(x - 2, y - 14, 5, 5, col("ink"));
        c.set(x, y - 15, col("ink"));
      }
    }
  }
  Props::roundTree(c, 12, baseRow + 24, 7, col("green"), col("dark-green"), col("leaf"));
  Props::roundTree(c, 148, baseRow + 26, 8, col("green"), col("dark-green"), col("leaf"));
  Props::roundTree(c, 6, baseRow + 66, 9, col("green"), col("dark-green"), col("leaf"));
  Props::roundTree(c, 154, baseRow + 70, 9, col("green"), col("dark-green"), col("leaf"));
  if (rank >= 8) {
    // a fountain on each side of the square
    for (int side = 0; side < 2; ++side) {
      const int x = side ? 128 : 32, y = baseRow + 56;
      // The drawing inside uses its own small canvas, where (12, 14) is the basin's centre and
      // lands on (x, y). Shapes have to stay within 24 by 20, with a margin for the outline.
      c.outlinedPart(x - 12, y - 14, 24, 20, [](PixelCanvas& l) {
        l.ellipse(12, 14, 10, 4, col("stone"));
        l.ellipse(12, 13, 8, 2, col("sky"));
        l.hline(6, 10, 13, col("white"));
        l.rect(11, 4, 3, 9, col("stone"));
        l.ellipse(12, 4, 4, 1, col("sky"));
        l.set(12, 1, col("white"));
        l.set(11, 2, col("white"));
        l.set(13, 2, col("white"));
      });
    }
  }
  for (int i = 0; i < 24; ++i) {
    const int x = rng.range(0, w - 1), y = rng.range(baseRow + 4, h - 40);
    // Spots that are not grass coloured are skipped, which keeps flowers off the road and makes 24
    // an upper limit.
    if (c.at(x, y) == col("leaf") || c.at(x, y) == col("green"))
      Props::flower(c, x, y, rng.chance(50) ? col("red") : col("white"));
  }
  return c;
}

}  // namespace scenery
