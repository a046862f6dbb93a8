/*
 * Paints a dungeon level's pictures from the words and colours of its look: the cut through one
 * floor, the grounds above with the entrance, and the level's shield, besides one cover shared by
 * the levels. Each is built back to front on a canvas of coarse cells, so later steps hide the
 * overrun of earlier ones and their order matters. The helpers draw on the caller's canvas, and
 * those given its random generator share one sequence, so an added draw shifts the random details
 * after it.
 */
#include "DungeonPainter.h"

#include <cmath>

#include "Props.h"

namespace scenery {

namespace {

// Canvas units per cell: a picture 640 wide has 160 cells, and the drawing coordinates are in
// cells.
constexpr int kScale = 4;

// The weights 0.6 and 0.4 add up to 1, so the result stays within amp either way: with amp 3, from
// -3 to 3. The level shifts the phase, which gives each level its own ridge.
int hillHeight(int x, int level, double amp, double freq) {
  const double t = x * freq + level * 1.7;
  return static_cast<int>(std::lround(amp * (std::sin(t) * 0.6 + std::sin(t * 2.3 + 1.1) * 0.4)));
}

}  // namespace

DungeonPainter::DungeonPainter(const LevelLooks& looks, const TemplateBook& book)
    : looks_(looks), book_(book) {}

// Fills rows y0 to y1, both included, in the style the look names; a style without a branch of its
// own gets boulders and accent specks. Details can spill past either end, so the caller must paint
// what borders the wall afterwards.
void DungeonPainter::wall(PixelCanvas& c, const LevelLook& look, int y0, int y1, Rng& rng) const {
  const Colour main = look.colour("wall", 0), dark = look.colour("wall", 1),
               light = look.colour("wall", 2), accent = look.colour("accent");
  const std::string& style = look.word("walls");
  c.rect(0, y0, c.width(), y1 - y0 + 1, main);

  if (style == "brick" || style == "ice") {
    const int bw = style == "ice" ? 16 : 10, bh = style == "ice" ? 6 : 4;
    for (int row = 0; y0 + row * bh <= y1; ++row) {
      const int by = y0 + row * bh;
      // Odd courses shift by half a brick: joints at 0, 10, 20 in one row and at -5, 5, 15 in the
      // next. Starting left of 0 fills the edge with a cut brick.
      const int shift = (row & 1) ? bw / 2 : 0;
      c.hline(0, c.width() - 1, by, dark);
      for (int bx = -shift; bx < c.width(); bx += bw) {
        c.vline(bx, by, std::min(y1, by + bh - 1), dark);
        // lit top-left edge of the brick face
        c.hline(bx + 1, bx + bw - 2, by + 1, light);
        c.set(bx + 1, by + 2, light);
        if (rng.chance(18)) c.dither(bx + 2, by + 2, bw - 3, bh - 2, dark);
        if (style == "ice" && rng.chance(40)) {
          c.line(bx + 3, by + bh - 2, bx + 6, by + 2, col("white"));
        }
      }
    }
  } else {
    // rock and crystal: rounded boulders with a lit top and shadowed base
    for (int by = y0 - 2; by <= y1; by += 5) {
      for (int bx = rng.range(-6, 0); bx < c.width(); bx += rng.range(8, 12)) {
        const int rx = rng.range(4, 6), ry = rng.range(2, 3);
        const int cx = bx + rx, cy = by + ry + rng.range(0, 1);
        c.ellipse(cx, cy, rx, ry, dark);
        // The face is one cell smaller and one higher than the dark ellipse, so the tops meet and
        // shadow is left below: with ry 2, dark covers cy - 2 to cy + 2 and the face ends at cy.
        c.ellipse(cx, cy - 1, rx - 1, ry - 1, main);
        c.hline(cx - rx + 2, cx + rx - 3, cy - ry, light);
      }
    }
  }
  if (style == "crystal") {
    for (int x = rng.range(4, 12); x < c.width() - 4; x += rng.range(14, 22)) {
      const int base = y1 - rng.range(0, 6), h = rng.range(4, 8);
      c.polygon({{x - 2, base}, {x, base - h}, {x + 2, base}}, accent);
      c.vline(x, base - h + 2, base - 1, col("white"));
      c.set(x - 2, base, dark);
      c.set(x + 2, base, dark);
    }
  }
  // moss, frost or lava seams, by the accent colour
  const bool seams = style == "lava";
  // One mark per nine columns, 17 on a canvas of 160. A lava seam drops five cells, straying at
  // most one column a row; crystal walls get no marks.
  for (int i = 0; i < c.width() / 9; ++i) {
    const int x = rng.range(0, c.width() - 1), y = rng.range(y0, y1);
    if (seams) {
      int sx = x, sy = y;
      for (int k = 0; k < 5; ++k) {
        c.set(sx, sy, accent);
        sx += rng.range(-1, 1);
        sy += 1;
      }
      c.set(x, y, col("yellow"));
    } else if (style != "crystal") {
      c.set(x, y, accent);
      c.set(x + 1, y, accent);
      if (rng.chance(50)) c.set(x, y + 1, accent);
    }
  }
}

PixelCanvas DungeonPainter::floor(int level) const {
  const LevelLook& look = looks_.level(level);
  // The seed depends on the level alone, so a level's floor keeps its random details from run to
  // run.
  Rng rng(1000 + level);
  PixelCanvas c(640, 100, kScale);
  const int w = c.width();
  const Colour wallMain = look.colour("wall", 0), wallDark = look.colour("wall", 1);

  // The wall comes first because its bricks and boulders can reach above row 2 and below row 19;
  // the ceiling and the floor then cover the spill.
  wall(c, look, 2, 19, rng);
  // ceiling with hanging rock
  c.rect(0, 0, w, 2, wallDark);
  c.hline(0, w - 1, 0, col("ink"));
  for (int x = rng.range(0, 6); x < w; x += rng.range(6, 13)) {
    const int len = rng.range(1, 4);
    c.polygon({{x - 2, 2}, {x + 2, 2}, {x, 2 + len}}, wallDark);
  }
  // shadow where the wall meets the floor
  c.hline(0, w - 1, 19, wallDark);
  c.dither(0, 18, w, 1, wallDark);

  // the walking floor
  const Colour fMain = look.colour("floor", 0), fDark = look.colour("floor", 1),
               fLight = look.colour("floor", 2);
  c.rect(0, 20, w, 5, fMain);
  c.hline(0, w - 1, 20, fLight);
  for (int x = 3; x < w; x += 12) {
    c.vline(x, 21, 23, fDark);
    c.vline(x + 6, 22, 23, fDark);
  }
  for (int i = 0; i < 30; ++i) c.set(rng.range(0, w - 1), rng.range(21, 23), fLight);
  c.dither(0, 23, w, 1, fDark);
  c.hline(0, w - 1, 24, col("ink"));

  // two torches and, deep down, remains of those who came before
  const Colour flame = look.colour("flame", 0), core = look.colour("flame", 1);
  Props::torch(c, 40, 9, flame, core, wallMain);
  Props::torch(c, 120, 9, flame, core, wallMain);
  if (look.word("land") == "bones") {
    c.stamp(book_.get("Skull"), 10, 11);
    c.stamp(book_.get("Skull"), 142, 11);
    c.hline(22, 27, 18, col("light-grey"));
    c.hline(132, 136, 18, col("light-grey"));
  }
  return c;
}

// Draws on the sky before the hills are painted, so a low sun, stars or snowflakes can vanish
// behind them. A word without a branch leaves the sky plain.
void DungeonPainter::weather(PixelCanvas& c, const LevelLook& look, int skyBottom, Rng& rng) const {
  const std::string& w = look.word("weather");
  if (w == "sun") {
    Props::sun(c, 96, 7, 4);
    Props::cloud(c, 20, 8, 18, rng);
    Props::cloud(c, 80, 12, 14, rng);
  } else if (w == "cloud") {
    Props::sun(c, 140, 6, 3);
    for (int x = 6; x < c.width(); x += rng.range(30, 42))
      Props::cloud(c, x, rng.range(5, 12), rng.range(14, 22), rng);
  } else if (w == "dusk") {
    Props::sun(c, 100, skyBottom - 3, 5);
    c.dither(0, skyBottom - 6, c.width(), 3, col("orange"));
    Props::cloud(c, 30, 7, 20, rng);
  } else if (w == "snow") {
    for (int i = 0; i < 70; ++i) c.set(rng.range(0, c.width() - 1), rng.range(0, 36), col("white"));
  } else if (w == "moon") {
    Props::stars(c, 0, skyBottom - 4, 40, rng);
    Props::moon(c, 132, 7, 4);
  } else if (w == "stars") {
    Props::stars(c, 0, skyBottom - 4, 60, rng);
  } else if (w == "embers") {
    Props::stars(c, 0, skyBottom - 8, 18, rng);
    for (int i = 0; i < 30; ++i)
      c.set(rng.range(0, c.width() - 1), rng.range(2, skyBottom),
            rng.chance(50) ? col("orange") : col("lava"));
  }
}

// Every land gets the same turf, then the features its word picks; a word without a branch keeps
// the turf alone. The cactus and the dead tree rise above y0, in front of the hills already
// painted.
void DungeonPainter::land(PixelCanvas& c, const LevelLook& look, int y0, int y1, Rng& rng) const {
  const std::string& land = look.word("land");
  const Colour gMain = look.colour("ground", 0), gDark = look.colour("ground", 1),
               gLight = look.colour("ground", 2);
  c.rect(0, y0, c.width(), y1 - y0 + 1, gMain);
  c.hline(0, c.width() - 1, y0, gLight);
  c.dither(0, y1 - 1, c.width(), 2, gDark);
  for (int i = 0; i < 50; ++i)
    Props::tuft(c, rng.range(0, c.width() - 1), rng.range(y0 + 2, y1 - 2),
                rng.chance(50) ? gDark : gLight);

  if (land == "flowers") {
    for (int i = 0; i < 14; ++i)
      Props::flower(c, rng.range(2, 105), rng.range(y0 + 2, y1 - 3),
                    rng.chance(50) ? col("red") : col("white"));
  } else if (land == "trees") {
    for (int x = 78; x < 112; x += 9)
      Props::pineTree(c, x, y0 + 1, 12, col("green"), col("dark-green"));
  } else if (land == "sand") {
    for (int i = 0; i < 3; ++i) c.dither(10 + i * 33, y0 + 3 + i % 2 * 3, 20, 2, gDark);
    // a cactus
    c.rect(92, y0 - 6, 2, 8, col("green"));
    c.rect(89, y0 - 3, 2, 3, col("green"));
    c.set(90, y0 - 1, col("green"));
    c.hline(89, 93, y0 + 1, col("dark-green"));
  } else if (land == "rocks" || land == "ash") {
    for (int i = 0; i < 7; ++i) {
      const int x = rng.range(6, 108), y = rng.range(y0 + 2, y1 - 3);
      c.ellipse(x, y, 2, 1, land == "ash" ? col("dark-grey") : col("grey"));
      c.set(x - 1, y - 1, land == "ash" ? col("grey") : col("light-grey"));
    }
    if (land == "ash")
      for (int i = 0; i < 6; ++i) {
        const int x = rng.range(4, 110), y = rng.range(y0 + 2, y1 - 3);
        c.hline(x, x + rng.range(2, 5), y, col("lava"));
      }
  } else if (land == "reeds") {
    c.ellipse(88, y0 + 5, 14, 3, col("teal"));
    c.hline(78, 96, y0 + 4, col("ice"));
    for (int x = 72; x < 106; x += 3) c.vline(x, y0 + 1 - (x % 2), y0 + 4, look.colour("accent"));
  } else if (land == "snow") {
    for (int i = 0; i < 12; ++i)
      c.set(rng.range(0, c.width() - 1), rng.range(y0 + 1, y1 - 2), col("ice"));
  } else if (land == "bones") {
    c.stamp(book_.get("Skull"), 90, y0 + 1);
    c.hline(80, 85, y0 + 6, col("light-grey"));
    // a dead tree
    c.vline(100, y0 - 10, y0 + 2, col("dark-brown"));
    c.line(100, y0 - 6, 104, y0 - 10, col("dark-brown"));
    c.line(100, y0 - 4, 96, y0 - 8, col("dark-brown"));
  }
}

// Draws the mound on a layer of its own whose column 22 falls on x and whose bottom row 29 falls
// on groundY: for x 134 and groundY 31 it spans columns 112 to 155 and rows 2 to 31.
void DungeonPainter::entrance(PixelCanvas& c, const LevelLook& look, int x, int groundY) const {
  const Colour main = look.colour("wall", 0), dark = look.colour("wall", 1),
               light = look.colour("wall", 2);
  c.outlinedPart(x - 22, groundY - 29, 44, 30, [&](PixelCanvas& l) {
    // a rocky mound with an arched mouth and steps going down
    l.polygon({{0, 29}, {6, 12}, {14, 4}, {28, 2}, {37, 10}, {43, 29}}, main);
    l.dither(24, 6, 19, 24, dark);
    l.line(6, 12, 14, 4, light);
    l.line(14, 4, 28, 2, light);
    l.rect(13, 14, 18, 16, dark);
    l.ellipse(22, 14, 9, 6, dark);
    l.rect(15, 14, 14, 16, col("ink"));
    l.ellipse(22, 14, 7, 5, col("ink"));
    // Each step is a lit row over a darker one and loses a cell on both sides with depth: columns
    // 15 to 28 for the first, 18 to 25 for the fourth.
    for (int s = 0; s < 4; ++s) {
      l.hline(15 + s, 28 - s, 21 + s * 2, look.colour("floor", 2));
      l.hline(15 + s, 28 - s, 22 + s * 2, look.colour("floor", 1));
    }
  });
  Props::torch(c, x - 13, groundY - 12, look.colour("flame", 0), look.colour("flame", 1), main);
  Props::torch(c, x + 13, groundY - 12, look.colour("flame", 0), look.colour("flame", 1), main);
}

PixelCanvas DungeonPainter::grounds(int level) const {
  const LevelLook& look = looks_.level(level);
  Rng rng(2000 + level);
  PixelCanvas c(640, 150, kScale);
  const int w = c.width();
  const int skyBottom = 24, groundY = 25, soilY = 33;

  c.bands(0, skyBottom, {look.colour("sky", 0), look.colour("sky", 1), look.colour("sky", 2)});
  weather(c, look, skyBottom, rng);

  // far hills, jagged for the mountain lands, rolling otherwise
  const std::string& kind = look.word("land");
  const bool jagged = kind == "rocks" || kind == "snow" || kind == "ash" || kind == "bones";
  for (int x = 0; x < w; ++x) {
    // A jagged ridge peaks every 24 columns: on level 1 the remainder is 12 at x 5, giving row 13,
    // and 0 at x 17, giving row 19, before hillHeight moves either by up to 2. Snow caps
    // remainders 10 to 14, around the peak.
    int top = jagged ? 13 + std::abs(((x + level * 7) % 24) - 12) / 2 + hillHeight(x, level, 2, 0.3)
                     : 15 + hillHeight(x, level, 3, 0.07);
    c.vline(x, top, skyBottom, look.colour("far"));
    if (jagged && kind == "snow" && (x + level * 7) % 24 > 9 && (x + level * 7) % 24 < 15)
      c.set(x, top, col("white"));
  }
  if (look.word("weather") == "embers") {
    // a smoking volcano on the horizon
    c.polygon({{40, skyBottom}, {56, 8}, {64, 8}, {80, skyBottom}}, look.colour("far"));
    c.hline(56, 63, 8, col("lava"));
    c.line(58, 9, 54, 16, col("lava"));
    c.line(62, 9, 66, 18, col("lava"));
  }
  // The near ridge uses another phase, so it does not follow the far one, and it hides the foot of
  // the volcano.
  for (int x = 0; x < w; ++x)
    c.vline(x, 20 + hillHeight(x, level + 3, 2, 0.11), skyBottom, look.colour("near"));

  land(c, look, groundY, soilY - 1, rng);
  // the path from the castle's ground to the mouth of the dungeon
  c.rect(30, 29, 100, 2, look.colour("ground", 1));
  c.dither(30, 28, 100, 1, look.colour("ground", 1));
  entrance(c, look, 134, 31);

  // soil cut away above the first floor
  c.rect(0, soilY, w, c.height() - soilY, look.colour("wall", 1));
  c.dither(0, soilY, w, 1, look.colour("ground", 1));
  for (int i = 0; i < 40; ++i)
    c.set(rng.range(0, w - 1), rng.range(soilY + 1, soilY + 3), look.colour("wall", 0));
  c.hline(0, w - 1, c.height() - 1, col("ink"));
  return c;
}

// Darkens without hiding: scenery pixels are either opaque or clear, so the shade is ink dithered
// with gaps, thickening to solid rows at the top and bottom.
PixelCanvas DungeonPainter::cover() const {
  PixelCanvas c(640, 100, kScale);
  const int w = c.width(), h = c.height();
  const Colour ink = col("ink");
  c.dither(0, 0, w, h, ink);
  // thicker darkness towards the top and bottom edges
  c.rect(0, 0, w, 2, ink);
  c.rect(0, h - 2, w, 2, ink);
  c.dither(0, 2, w, 3, ink, 1);
  c.dither(0, h - 5, w, 3, ink, 1);
  for (int x = 0; x < w; x += 2) {
    c.set(x, 5, ink);
    c.set(x + 1, h - 6, ink);
  }
  // wisps of fog
  Rng rng(77);
  for (int i = 0; i < 9; ++i) {
    const int cx = rng.range(0, w), cy = rng.range(6, h - 7);
    // Integer division bends the wisp: k from -7 to -4 lies a row higher, 4 to 7 a row lower, and
    // the rest on cy.
    for (int k = -8; k <= 8; ++k)
      if (((cx + k + cy) & 1) == 1) c.set(cx + k, cy + (k / 4) % 2, col("dark-purple"));
  }
  // chain across the floor with the lock in the middle
  const int cy = h / 2;
  for (int x = 0; x < w; x += 4) {
    const bool flat = (x / 4) % 2 == 0;
    if (flat) {
      c.frame(x, cy - 1, 4, 3, col("grey"));
      c.hline(x + 1, x + 2, cy - 1, col("light-grey"));
    } else {
      c.rect(x, cy, 4, 1, col("dark-grey"));
      c.set(x + 1, cy, col("grey"));
    }
  }
  const PixelTemplate& lock = book_.get("Lock");
  // The ink plate, one cell larger than the lock on each side, hides the chain behind it.
  c.rect(w / 2 - lock.width() / 2 - 1, cy - lock.height() / 2 - 1, lock.width() + 2,
         lock.height() + 2, ink);
  c.stamp(lock, w / 2 - lock.width() / 2, cy - lock.height() / 2);
  return c;
}

PixelCanvas DungeonPainter::levelMark(int level) const {
  const LevelLook& look = looks_.level(level);
  PixelCanvas c(64, 64, 2);
  c.outlinedPart(0, 0, 32, 32, [&](PixelCanvas& l) {
    // shield: gold rim around the level's wall colour, darker lower half
    l.polygon({{2, 2}, {29, 2}, {29, 17}, {16, 30}, {15, 30}, {2, 17}}, col("gold"));
    l.polygon({{4, 4}, {27, 4}, {27, 16}, {16, 27}, {15, 27}, {4, 16}}, look.colour("wall", 0));
    l.polygon({{4, 16}, {27, 16}, {16, 27}, {15, 27}}, look.colour("wall", 1));
    l.hline(5, 26, 5, look.colour("wall", 2));
    l.hline(2, 29, 2, col("yellow"));
    const std::string digits = std::to_string(level);
    const int mag = 2;
    int width = 0;
    for (char d : digits) width += book_.get(std::string("Digit") + d).width() * mag + mag;
    // No gap follows the last digit. With digits 3 cells wide, level 10 gives 8 + 8 - 2 = 14, so
    // they start at 16 - 7 = 9 and at 17.
    width -= mag;
    int x = 16 - width / 2;
    for (char d : digits) {
      const PixelTemplate& t = book_.get(std::string("Digit") + d);
      // The margin of one cell leaves room for the outline; the gap of two holds the outlines of
      // both neighbours side by side.
      l.outlinedPart(x - 1, 9, t.width() * mag + 2, t.height() * mag + 2,
                     [&](PixelCanvas& g) { g.stamp(t, 1, 1, false, mag); });
      x += t.width() * mag + mag;
    }
  });
  return c;
}

}  // namespace scenery
