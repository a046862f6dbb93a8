/*
 * Paints small scenery pieces onto a caller's canvas in cell coordinates, keeping no state between
 * calls. Trees, the torch, people and the chest are drawn on a layer of their own through
 * outlinedPart, which inks the edge and then places the layer; sky pieces, small plants, pennants
 * and sparks set cells directly and get no outline. Later paint covers earlier paint, so the order
 * of statements is part of each picture. Pieces that take an Rng advance it, so changing one
 * changes what is drawn after it from the same generator.
 */
#include "Props.h"

#include <array>
#include <cmath>

namespace scenery {

// The ink replaces the shape's own outermost cells, so the piece keeps its size, whereas outline()
// in outlinedPart adds a ring around it. A cell that touches a clear one only at a corner keeps
// its colour.
void Props::inkEdge(PixelCanvas& c) {
  PixelCanvas edge = c;
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x)
      if (c.opaque(x, y) && (!c.opaque(x - 1, y) || !c.opaque(x + 1, y) || !c.opaque(x, y - 1) ||
                             !c.opaque(x, y + 1)))
        edge.set(x, y, col("ink"));
  c = edge;
}

void Props::woodGrain(PixelCanvas& c, int x, int y, int w, int h, int seed) {
  c.rect(x, y, w, h, col("brown"));
  // In one row the streaks start 23 cells apart, and each row down moves them 8 to the right: with
  // seed 0, row 0 starts one at column 0 and row 1 at column 8 (56 + 13 = 69 = 3 * 23). Adding 7
  // to seed moves the grain one cell left.
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i)
      if (((i * 7 + j * 13 + seed) % 23) == 0) c.hline(i, i + 3, j, col("dark-brown"));
}

void Props::sun(PixelCanvas& c, int cx, int cy, int r) {
  for (int j = -r - 3; j <= r + 3; ++j)
    for (int i = -r - 3; i <= r + 3; ++i) {
      // Squared distances avoid a root. For r = 6 the checkered halo takes values from 50 to 81,
      // which leaves a thin ring of background between it and the disc.
      const int d2 = i * i + j * j;
      if (d2 > (r + 1) * (r + 1) && d2 <= (r + 3) * (r + 3) && ((i + j) & 1) == 0)
        c.set(cx + i, cy + j, col("yellow"));
    }
  c.disc(cx, cy, r, col("yellow"));
  // The highlight sits up and left of the centre; for r = 6 it is 2 cells off each way with radius
  // 3, and max keeps it visible on a tiny sun.
  c.disc(cx - r / 3, cy - r / 3, std::max(1, r / 2), col("white"));
}

void Props::moon(PixelCanvas& c, int cx, int cy, int r) {
  c.disc(cx, cy, r, col("light-grey"));
  // The smaller white disc is shifted up and left, so the grey one below shows as a shaded rim at
  // the lower right. The craters come after it or they would be covered.
  c.disc(cx - 1, cy - 1, r - 1, col("white"));
  c.disc(cx + r / 3, cy + r / 4, std::max(1, r / 4), col("light-grey"));
  c.disc(cx - r / 3, cy + r / 2, std::max(0, r / 5), col("light-grey"));
}

void Props::cloud(PixelCanvas& c, int x, int y, int w, Rng& rng) {
  // At least two puffs, spread evenly: w = 24 gives four, at x + 3, x + 9, x + 15 and x + 21. Each
  // takes one draw from rng, so the width also decides how far the generator moves.
  const int puffs = std::max(2, w / 6);
  for (int i = 0; i < puffs; ++i) {
    const int px = x + i * w / puffs + 3;
    // Inner puffs are one cell larger than the end ones would be for the same draw, so the cloud
    // tends to swell in the middle.
    const int r = rng.range(2, 4) + (i > 0 && i < puffs - 1 ? 1 : 0);
    c.ellipse(px, y - r / 2, r + 1, r, col("white"));
  }
  // The flat strip joins the puffs into one base, and the grey line under it is the shadow.
  c.rect(x + 1, y, w, 2, col("white"));
  c.hline(x + 1, x + w, y + 2, col("light-grey"));
}

void Props::stars(PixelCanvas& c, int y0, int y1, int count, Rng& rng) {
  for (int i = 0; i < count; ++i) {
    // Separate declarators fix that x is drawn before y. As two arguments of one call their order
    // would be unspecified, and the same seed could give another sky.
    const int x = rng.range(0, c.width() - 1), y = rng.range(y0, y1);
    c.set(x, y, rng.chance(25) ? col("yellow") : col("white"));
    if (rng.chance(12)) {
      c.set(x - 1, y, col("light-grey"));
      c.set(x + 1, y, col("light-grey"));
      c.set(x, y - 1, col("light-grey"));
      c.set(x, y + 1, col("light-grey"));
    }
  }
}

void Props::roundTree(PixelCanvas& c, int x, int baseY, int size, Colour leaf, Colour dark,
                      Colour light) {
  // The width is odd, so the trunk has a true middle column. For size 6 the layer is 17 x 22:
  // crown in rows 1 to 13, trunk in rows 14 to 20, and the last row, which lands on baseY, is left
  // for the ink.
  const int w = size * 2 + 5, h = size * 2 + size + 4;
  c.outlinedPart(x - w / 2, baseY - h + 1, w, h, [&](PixelCanvas& l) {
    const int mid = w / 2;
    l.rect(mid - 1, h - 2 - size, 3, size + 1, col("brown"));
    l.vline(mid + 1, h - 2 - size, h - 2, col("dark-brown"));
    const int cy = size + 1;
    l.disc(mid, cy, size, leaf);
    // Testing for leaf keeps the shade inside the crown, as clear cells and trunk cells fail it.
    // With size 6 it starts 3 rows below the crown's centre.
    for (int j = 0; j <= size; ++j)
      for (int i = -size; i <= size; ++i)
        if (l.at(mid + i, cy + j) == leaf && ((i + j) & 1) == 0 && j > size / 3)
          l.set(mid + i, cy + j, dark);
    l.disc(mid - size / 3, cy - size / 3, std::max(1, size / 3), light);
  });
}

void Props::pineTree(PixelCanvas& c, int x, int baseY, int h, Colour leaf, Colour dark) {
  const int w = h * 2 / 3 + 4;
  // Local row h + 1 lands on baseY; the trunk ends one row above it, so the ink line stands on the
  // ground.
  c.outlinedPart(x - w / 2, baseY - h - 1, w, h + 2, [&](PixelCanvas& l) {
    const int mid = w / 2;
    l.rect(mid - 1, h - 3, 2, 4, col("brown"));
    for (int tier = 0; tier < 3; ++tier) {
      // The tiers overlap by a quarter of h and widen downwards, each painted over the foot of the
      // one above. For h = 24 they span rows 0-12, 6-18 and 12-24, with half-widths 4, 6 and 9.
      const int top = tier * h / 4, bottom = top + h / 2;
      const int half = (tier + 2) * (w / 2 - 1) / 4;
      l.polygon({{mid, top}, {mid + half + 1, bottom}, {mid - half, bottom}}, leaf);
      l.dither(mid, top + 2, half + 1, bottom - top - 2, dark);
    }
  });
}

// (x, y) is the root of a small V whose two tips are one row higher.
void Props::tuft(PixelCanvas& c, int x, int y, Colour colour) {
  c.set(x, y, colour);
  c.set(x - 1, y - 1, colour);
  c.set(x + 1, y - 1, colour);
}

void Props::flower(PixelCanvas& c, int x, int y, Colour petal) {
  c.set(x, y + 1, col("green"));
  c.set(x - 1, y, petal);
  c.set(x + 1, y, petal);
  c.set(x, y - 1, petal);
  c.set(x, y, col("yellow"));
}

void Props::torch(PixelCanvas& c, int x, int y, Colour flame, Colour core, Colour back) {
  // Glow first, only on the wall behind.
  for (int j = -7; j <= 7; ++j)
    for (int i = -7; i <= 7; ++i) {
      const int d2 = i * i + j * j;
      // The limits keep the glow off the torch itself and round it at the corners. The checker
      // follows canvas coordinates, not the torch's own, so glows of neighbouring torches share
      // one pattern. Comparing with back leaves every other colour on the wall untouched.
      if (d2 > 9 && d2 <= 42 && ((x + i + y + j) & 1) == 0 && c.at(x + i, y + j) == back)
        c.set(x + i, y + j, flame);
    }
  // Local column 3 and row 4 land on (x, y), which is the lowest row of the flame; the holder and
  // stick hang below it.
  c.outlinedPart(x - 3, y - 4, 7, 11, [&](PixelCanvas& l) {
    l.rect(2, 1, 3, 4, flame);
    l.set(3, 0, flame);
    l.rect(3, 2, 1, 3, core);
    l.rect(2, 5, 3, 1, col("dark-grey"));
    l.rect(3, 6, 1, 3, col("brown"));
  });
}

void Props::pennant(PixelCanvas& c, int x, int topY, int poleH, Colour cloth, bool right) {
  c.vline(x, topY, topY + poleH, col("dark-grey"));
  c.set(x, topY - 1, col("gold"));
  const int d = right ? 1 : -1;
  // d turns the cloth round. With x = 10 it runs from 11 to a tip at 18 when flying right, and
  // from 10 to a tip at 3 when flying left.
  c.polygon({{x + (right ? 1 : 0), topY},
             {x + d * 7 + (right ? 1 : 0), topY + 2},
             {x + (right ? 1 : 0), topY + 4}},
            cloth);
  c.set(x + d * 2, topY + 1, col("white"));
}

void Props::firework(PixelCanvas& c, int cx, int cy, int r, Colour a, Colour b) {
  // Twelve rays 30 degrees apart, each running from half the radius outwards so that the middle
  // stays open around the white centre cell.
  for (int k = 0; k < 12; ++k) {
    const double ang = k * 3.14159265 / 6.0;
    // Rounding keeps the burst circular: for r = 10 and k = 1 the tip is 9 across and 5 down,
    // where a plain cast would cut it to 8 and 4.
    const int ex = cx + static_cast<int>(std::lround(std::cos(ang) * r));
    const int ey = cy + static_cast<int>(std::lround(std::sin(ang) * r));
    const int mx = cx + static_cast<int>(std::lround(std::cos(ang) * r * 0.5));
    const int my = cy + static_cast<int>(std::lround(std::sin(ang) * r * 0.5));
    c.line(mx, my, ex, ey, a);
    // Set after the line, which would otherwise paint over the tip.
    c.set(ex, ey, b);
  }
  c.set(cx, cy, col("white"));
}

void Props::confetti(PixelCanvas& c, int x, int y, int w, int h, int count, Rng& rng) {
  static const std::array<const char*, 6> kColours{"red", "yellow", "sky", "pink", "leaf", "white"};
  for (int i = 0; i < count; ++i) {
    const int px = x + rng.range(0, w - 1), py = y + rng.range(0, h - 1);
    // The upper bound is the last index of kColours, so the two must change together.
    const Colour k = col(kColours[rng.range(0, 5)]);
    c.set(px, py, k);
    if (rng.chance(50)) c.set(px + 1, py, k);
  }
}

void Props::person(PixelCanvas& c, int x, int baseY, const Person& p) {
  // Local cell (mid, base) lands on (x, baseY), and the row below the shoes is left for the ink.
  // The odd width puts mid exactly in the centre, so mirroring turns the figure about x without
  // shifting it.
  const int w = 15, h = 20, mid = 7, base = 18;
  c.outlinedPart(
      x - mid, baseY - base, w, h,
      [&](PixelCanvas& l) {
        // legs and shoes
        l.rect(mid - 2, base - 3, 2, 4, col("dark-brown"));
        l.rect(mid + 1, base - 3, 2, 4, col("dark-brown"));
        l.hline(mid - 2, mid - 1, base, col("ink"));
        l.hline(mid + 1, mid + 2, base, col("ink"));
        // body and belt
        l.rect(mid - 3, base - 8, 7, 5, p.shirt);
        l.hline(mid - 3, mid + 3, base - 4, col("brown"));
        l.set(mid, base - 4, col("gold"));
        // head
        const int top = base - 13;
        l.rect(mid - 2, top, 5, 5, p.skin);
        l.rect(mid - 2, top - 1, 5, 2, p.hair);
        l.set(mid - 2, top + 1, p.hair);
        l.set(mid + 2, top + 1, p.hair);
        l.set(mid - 1, top + 2, col("ink"));
        l.set(mid + 1, top + 2, col("ink"));
        // Clearing the two lower corners rounds the jaw. They still touch opaque cells, so the
        // outline then fills them with ink.
        l.set(mid - 2, top + 4, kClear);
        l.set(mid + 2, top + 4, kClear);
        // arms
        const int sh = base - 8;
        // Arms start beside the shirt's top row, sh, and end in a single skin cell for the hand.
        switch (p.pose) {
          case Pose::Stand:
            l.vline(mid - 4, sh, sh + 3, p.shirt);
            l.vline(mid + 4, sh, sh + 3, p.shirt);
            l.set(mid - 4, sh + 4, p.skin);
            l.set(mid + 4, sh + 4, p.skin);
            break;
          case Pose::Cheer:
            l.line(mid - 4, sh, mid - 5, sh - 3, p.shirt);
            l.line(mid + 4, sh, mid + 5, sh - 3, p.shirt);
            l.set(mid - 5, sh - 4, p.skin);
            l.set(mid + 5, sh - 4, p.skin);
            break;
          // Only the arm on the layer's right is raised, so p.mirror decides which side the hammer
          // is on.
          case Pose::Hammer:
            l.vline(mid - 4, sh, sh + 3, p.shirt);
            l.set(mid - 4, sh + 4, p.skin);
            l.line(mid + 4, sh, mid + 5, sh - 3, p.shirt);
            l.set(mid + 5, sh - 4, p.skin);
            l.vline(mid + 5, sh - 8, sh - 5, col("brown"));
            l.rect(mid + 4, sh - 10, 4, 2, col("dark-grey"));
            break;
          case Pose::Carry:
            l.line(mid - 4, sh, mid - 3, sh - 5, p.shirt);
            l.line(mid + 4, sh, mid + 3, sh - 5, p.shirt);
            l.rect(mid - 4, top - 6, 9, 4, col("stone"));
            l.hline(mid - 4, mid + 4, top - 3, col("grey"));
            l.set(mid - 3, top - 5, col("light-grey"));
            break;
        }
      },
      p.mirror);
}

void Props::king(PixelCanvas& c, int x, int baseY, bool cheer) {
  // As in person, (mid, base) lands on (x, baseY) with one row spare beneath for the ink. The
  // crown's points reach row 1, which leaves row 0 for the ink above.
  const int w = 19, h = 26, mid = 9, base = 24;
  c.outlinedPart(x - mid, baseY - base, w, h, [&](PixelCanvas& l) {
    // robe with fur trim
    l.polygon(
        {{mid - 3, base - 13}, {mid + 4, base - 13}, {mid + 6, base + 1}, {mid - 5, base + 1}},
        col("red"));
    l.dither(mid + 1, base - 12, 5, 13, col("dark-red"));
    // The fur hem goes over the robe and its shading; phase 1 starts its grey checker on the other
    // set of cells.
    l.rect(mid - 5, base - 1, 11, 2, col("white"));
    l.dither(mid - 5, base - 1, 11, 2, col("light-grey"), 1);
    l.rect(mid - 4, base - 13, 9, 2, col("white"));
    l.vline(mid, base - 11, base - 2, col("gold"));
    // sleeves
    if (cheer) {
      l.line(mid - 4, base - 12, mid - 7, base - 17, col("red"));
      l.line(mid + 4, base - 12, mid + 7, base - 17, col("red"));
      l.set(mid - 7, base - 18, col("skin-light"));
      l.set(mid + 7, base - 18, col("skin-light"));
    } else {
      l.rect(mid - 6, base - 12, 2, 6, col("red"));
      l.rect(mid + 5, base - 12, 2, 6, col("red"));
      l.set(mid - 5, base - 5, col("skin-light"));
      l.set(mid + 5, base - 5, col("skin-light"));
    }
    // head, beard, crown
    const int top = base - 19;
    l.rect(mid - 2, top, 5, 5, col("skin-light"));
    l.set(mid - 1, top + 1, col("ink"));
    l.set(mid + 1, top + 1, col("ink"));
    l.polygon({{mid - 3, top + 3}, {mid + 4, top + 3}, {mid + 3, top + 8}, {mid - 2, top + 8}},
              col("white"));
    // The beard has just covered the lower face, so this cell puts a spot of skin back in its top
    // row.
    l.set(mid, top + 3, col("skin-light"));
    l.rect(mid - 3, top - 3, 7, 3, col("gold"));
    l.set(mid - 3, top - 4, col("gold"));
    l.set(mid, top - 4, col("gold"));
    l.set(mid + 3, top - 4, col("gold"));
    l.set(mid, top - 2, col("red"));
    l.hline(mid - 3, mid + 3, top - 1, col("dark-gold"));
  });
}

Props::Person Props::crowdMember(int i, Pose pose) {
  static const std::array<const char*, 8> kShirts{"red",    "blue", "green", "orange",
                                                  "purple", "teal", "pink",  "tan"};
  static const std::array<const char*, 6> kHair{"brown", "dark-brown", "black",
                                                "sand",  "dark-gold",  "ink"};
  static const std::array<const char*, 3> kSkin{"skin-light", "skin-mid", "skin-dark"};
  // i must not be negative, as it indexes the tables. The multipliers make hair and skin step
  // differently from shirts, so a look repeats only after 24 members. Member 0 is red, dark-brown,
  // skin-dark; member 1 is blue, brown, skin-light and mirrored.
  Person p{col(kShirts[i % 8]), col(kHair[(i * 5 + 1) % 6]), col(kSkin[(i * 7 + 2) % 3]), pose,
           (i & 1) == 1};
  return p;
}

void Props::chest(PixelCanvas& c, int x, int baseY, bool open) {
  const int w = 18, h = 16;
  // Light fans out below a point at baseY - 26, on every second row, each row one cell wider per
  // side than the last. It is drawn before the chest, whose lid covers the two lowest rows at
  // baseY - 14 and baseY - 12.
  if (open) {
    for (int j = 0; j < 8; ++j)
      for (int i = -j; i <= j; ++i)
        if (((i + j) & 1) == 0) c.set(x + i, baseY - 10 - (8 - j) * 2, col("yellow"));
  }
  c.outlinedPart(x - w / 2, baseY - h + 1, w, h, [&](PixelCanvas& l) {
    l.rect(1, 7, 16, 8, col("brown"));
    l.hline(1, 16, 7, col("tan"));
    l.rect(1, 10, 16, 1, col("gold"));
    l.rect(7, 8, 4, 4, col("gold"));
    l.set(8, 10, col("ink"));
    l.set(9, 10, col("ink"));
    if (open) {
      l.rect(1, 1, 16, 5, col("dark-brown"));
      // Painted after the raised lid, so the heap of gold covers the lid's last row and fills the
      // gap down to the box.
      l.rect(2, 5, 14, 2, col("gold"));
      l.hline(2, 15, 5, col("yellow"));
    } else {
      l.rect(1, 3, 16, 4, col("brown"));
      l.hline(2, 15, 3, col("tan"));
      // Continues the lock plate of the box up over the closed lid; the tan rim in row 7 stays
      // visible between the two.
      l.rect(7, 3, 4, 4, col("gold"));
    }
  });
}

}  // namespace scenery
