/*
 * Draws pieces of the game's interface as pixel art, one independent method per picture. Each
 * method makes a fresh canvas from a size in output pixels, then works in cells two pixels wide,
 * so a 600 by 200 box has a grid of 300 by 100. Later shapes overwrite earlier ones, so the order
 * of the calls matters: where corners are rounded and the edge is inked, the corners are cut
 * first. The only shared state is the template book, and the methods that use it throw when a
 * template is missing.
 */
#include "UiKitPainter.h"

#include "Props.h"

#include <algorithm>

namespace scenery {

namespace {

// Output pixels per drawn cell. Fixed coordinates below are written in cells and fit only while
// this stays 2: a 32 pixel icon is a grid of 16.
constexpr int kUiScale = 2;

// Clears the cells outside a rounded corner of radius r so frames read as
// rounded at any size.
void roundCorners(PixelCanvas& c, int r) {
  // Tests one corner and mirrors the result into the other three. Distances run from a cell's
  // middle to the arc's centre: with r = 4, cell (1, 0) gives 6.25 + 12.25 = 18.5, above 16, and
  // is cleared, while (2, 0) gives 14.5 and stays, so three cells go at each corner. With r = 2 or
  // 3 only the corner cell itself goes.
  for (int j = 0; j < r; ++j)
    for (int i = 0; i < r; ++i) {
      const double dx = r - i - 0.5, dy = r - j - 0.5;
      if (dx * dx + dy * dy > r * r) {
        c.set(i, j, kClear);
        c.set(c.width() - 1 - i, j, kClear);
        c.set(i, c.height() - 1 - j, kClear);
        c.set(c.width() - 1 - i, c.height() - 1 - j, kClear);
      }
    }
}

// The stud replaces whatever lies within two cells of its centre, so it has to be drawn after the
// trim it sits on.
void rivet(PixelCanvas& c, int x, int y) {
  c.rect(x - 2, y - 2, 5, 5, col("ink"));
  c.rect(x - 1, y - 1, 3, 3, col("gold"));
  c.set(x - 1, y - 1, col("yellow"));
  c.set(x + 1, y + 1, col("dark-gold"));
}

}  // namespace

// Keeps a reference, not a copy, so the book has to outlive the painter.
UiKitPainter::UiKitPainter(const TemplateBook& book) : book_(book) {}

PixelCanvas UiKitPainter::popFrame(int widthPx, int heightPx) const {
  PixelCanvas c(widthPx, heightPx, kUiScale);
  // b is the border's thickness in cells: the trim takes the two innermost, 6 and 7, and the
  // parchment starts at 8. The offsets below follow b, but the rivets at 5 and w - 6 are fixed and
  // must be moved by hand.
  const int w = c.width(), h = c.height(), b = 8;
  Props::woodGrain(c, 0, 0, w, h, 3);
  c.hline(1, w - 2, 1, col("tan"));
  c.vline(1, 1, h - 2, col("tan"));
  c.dither(0, h - 3, w, 2, col("dark-brown"));
  // gold trim and the parchment inside
  c.frame(b - 2, b - 2, w - 2 * (b - 2), h - 2 * (b - 2), col("dark-gold"));
  c.frame(b - 1, b - 1, w - 2 * (b - 1), h - 2 * (b - 1), col("gold"));
  c.hline(b - 1, w - b, b - 1, col("yellow"));
  c.rect(b, b, w - 2 * b, h - 2 * b, col("cream"));
  c.frame(b, b, w - 2 * b, h - 2 * b, col("ink"));
  c.dither(b + 1, b + 1, w - 2 * b - 2, 1, col("sand"));
  c.dither(b + 1, h - b - 2, w - 2 * b - 2, 1, col("sand"));
  c.dither(b + 1, b + 1, 1, h - 2 * b - 2, col("sand"));
  // The x works out to w - b - 2, the column just inside the ink frame on the right: 290 when w is
  // 300.
  c.dither(b + 1 + (w - 2 * b - 3), b + 1, 1, h - 2 * b - 2, col("sand"));
  roundCorners(c, 4);
  Props::inkEdge(c);
  // Each stud covers cells 3 to 7 from its edges, hiding the corner of the gold trim but stopping
  // short of the ink frame at 8.
  for (int x : {5, w - 6})
    for (int y : {5, h - 6}) rivet(c, x, y);
  return c;
}

PixelCanvas UiKitPainter::insetPanel(int widthPx, int heightPx) const {
  PixelCanvas c(widthPx, heightPx, kUiScale);
  const int w = c.width(), h = c.height();
  c.fill(col("sand"));
  c.rect(2, 2, w - 4, h - 4, col("cream"));
  // Dark lines at the top and left with white ones opposite make the panel look sunken. White is
  // drawn second and so takes the two corner cells that both colours share.
  c.hline(1, w - 2, 1, col("tan"));
  c.vline(1, 1, h - 2, col("tan"));
  c.hline(1, w - 2, h - 2, col("white"));
  c.vline(w - 2, 1, h - 2, col("white"));
  c.dither(2, 2, w - 4, 1, col("sand"));
  roundCorners(c, 3);
  Props::inkEdge(c);
  return c;
}

PixelCanvas UiKitPainter::messageBox() const {
  PixelCanvas c(600, 200, kUiScale);
  const int w = c.width(), h = c.height();
  // Each rectangle covers the middle of the one before and leaves a ring: white at cell 0, grey at
  // 1, white at 2, ink at 3, then the blue face from 4 inwards.
  c.fill(col("white"));
  c.frame(1, 1, w - 2, h - 2, col("light-grey"));
  c.rect(3, 3, w - 6, h - 6, col("ink"));
  c.rect(4, 4, w - 8, h - 8, col("dark-blue"));
  // faint scan lines, brighter towards the top
  for (int y = 6; y < h - 6; y += 3)
    c.dither(4, y, w - 8, 1, y < h / 3 ? col("blue") : col("dark-blue"));
  c.hline(4, w - 5, 4, col("blue"));
  roundCorners(c, 4);
  Props::inkEdge(c);
  return c;
}

PixelCanvas UiKitPainter::headerBar() const {
  PixelCanvas c(640, 120, kUiScale);
  const int w = c.width(), h = c.height();
  Props::woodGrain(c, 0, 0, w, h, 5);
  // Plank seams, each a dark line with a lit one below. On this 60 cell high bar they fall at 12,
  // 24, 36 and 48; the bound h - 6 keeps them off the trim, which begins at 54.
  for (int y = 12; y < h - 6; y += 12) {
    c.hline(0, w - 1, y, col("dark-brown"));
    c.hline(0, w - 1, y + 1, col("tan"));
  }
  c.hline(0, w - 1, 0, col("dark-brown"));
  // gold trim along the lower edge
  c.rect(0, h - 6, w, 2, col("dark-gold"));
  c.hline(0, w - 1, h - 6, col("gold"));
  c.hline(0, w - 1, h - 5, col("yellow"));
  c.rect(0, h - 4, w, 3, col("dark-brown"));
  c.hline(0, w - 1, h - 1, col("ink"));
  // The footer uses the same start and spacing, so the studs of both bars line up.
  for (int x = 8; x < w; x += 32) rivet(c, x, h - 5);
  return c;
}

PixelCanvas UiKitPainter::footerBar() const {
  PixelCanvas c(640, 140, kUiScale);
  const int w = c.width(), h = c.height();
  // stone blocks of the castle wall
  c.fill(col("grey"));
  // Courses are 10 cells high and blocks 20 wide; odd rows start 10 cells in, which staggers the
  // joints by half a block. The last course starts at row 66 and asks for joints down to 75 on a
  // canvas 70 high, so the drawing counts on cells outside being ignored.
  for (int y = 6, row = 0; y < h; y += 10, ++row) {
    c.hline(0, w - 1, y, col("dark-grey"));
    for (int x = (row & 1) * 10; x < w; x += 20) {
      c.vline(x, y, y + 9, col("dark-grey"));
      c.hline(x + 1, x + 18, y + 1, col("stone"));
    }
  }
  c.hline(0, w - 1, 0, col("ink"));
  c.rect(0, 1, w, 4, col("dark-gold"));
  c.hline(0, w - 1, 1, col("yellow"));
  c.hline(0, w - 1, 2, col("gold"));
  c.hline(0, w - 1, 5, col("ink"));
  for (int x = 8; x < w; x += 32) rivet(c, x, 3);
  return c;
}

PixelCanvas UiKitPainter::button(int widthPx, int heightPx, ButtonState state) const {
  PixelCanvas c(widthPx, heightPx, kUiScale);
  const int w = c.width(), h = c.height();
  const bool pressed = state == ButtonState::Pressed;
  const bool off = state == ButtonState::Disabled;
  // Disabled greys both the face and the gold rim but keeps the raised shape of the normal state,
  // since only Pressed changes the geometry.
  const Colour body = off ? col("grey") : pressed ? col("dark-red") : col("red");
  const Colour light = off ? col("light-grey") : pressed ? col("red") : col("orange");
  const Colour shade = off ? col("dark-grey") : col("dark-red");
  const Colour rim = off ? col("stone") : col("gold");
  const Colour rimDark = off ? col("dark-grey") : col("dark-gold");
  // Pressing lowers the face by two cells and thins the visible lip from three to one. top + lip
  // is 3 either way, so the rimmed face keeps its height of h - 3 and the button's bottom edge
  // stays put.
  const int lip = pressed ? 1 : 3;
  const int top = pressed ? 2 : 0;

  // the lip under the face gives the button its thickness
  c.roundRect(0, top + 2, w, h - top - 2, 4, rimDark);
  c.roundRect(0, top, w, h - top - lip, 4, rim);
  c.roundRect(2, top + 2, w - 4, h - top - lip - 4, 3, body);
  // a lit band across the top of the face, fading through one dithered row
  const int band = std::max(1, (h - top - lip) / 8);
  // The band is an eighth of the face's height, at least one row: a button 40 cells high has a
  // face of 37 and a band of 4.
  c.rect(4, top + 3, w - 8, band, light);
  c.dither(4, top + 3 + band, w - 8, 1, light);
  c.dither(3, h - lip - 5, w - 6, 2, shade);
  if (!off) {
    c.rect(5, top + 3, 3, 1, col("white"));
    c.set(4, top + 4, col("white"));
  }
  Props::inkEdge(c);
  return c;
}

PixelCanvas UiKitPainter::closeButton(bool pressed) const {
  PixelCanvas c(72, 72, kUiScale);
  // m is the centre of the 36 cell canvas, 18, and the outer discs have radius 16. A pressed face
  // drops one cell and loses the dark disc that otherwise shows below it.
  const int m = c.width() / 2, r = m - 1, top = pressed ? 1 : 0;
  if (!pressed) c.disc(m, m + 1, r - 1, col("dark-gold"));
  c.disc(m, m - 1 + top, r - 1, col("gold"));
  c.disc(m, m - 1 + top, r - 3, pressed ? col("dark-red") : col("red"));
  c.ellipse(m - 4, m - 8 + top, 5, 2, pressed ? col("red") : col("orange"));
  for (int k = -7; k <= 7; ++k)
    for (int t = -1; t <= 1; ++t) {
      c.set(m + k + t, m - 1 + top + k, col("white"));
      c.set(m + k + t, m - 1 + top - k, col("white"));
    }
  Props::inkEdge(c);
  return c;
}

PixelCanvas UiKitPainter::arrowButton(bool next, bool pressed) const {
  PixelCanvas c(64, 80, kUiScale);
  const int w = c.width(), h = c.height(), top = pressed ? 2 : 0;
  // The shadow is the face's triangle moved down by two cells. A pressed face moves down by the
  // same two and lands exactly where the shadow would be, so the shadow is left out.
  if (!pressed) c.polygon({{3, 4}, {w - 2, h / 2 + 2}, {3, h - 1}}, col("dark-gold"));
  c.polygon({{3, 2 + top}, {w - 2, h / 2 + top}, {3, h - 3 + top}},
            pressed ? col("dark-gold") : col("gold"));
  c.polygon({{6, 8 + top}, {w - 10, h / 2 + top}, {6, h / 2 + top}},
            pressed ? col("gold") : col("yellow"));
  Props::inkEdge(c);
  // The shape is drawn pointing right and the other direction is its mirror image, so a change to
  // it reaches both.
  return next ? c : c.mirrored();
}

PixelCanvas UiKitPainter::hpFrame(int style) const {
  // Any style but 1 gets the slim bar, here and in hpFill, and the sizes of the two methods belong
  // together. In cells the wide frame is 108 by 16 for a fill of 102 by 10, three to spare on each
  // side; the slim one is 43 by 8 for 39 by 4, two on each side, which is exactly its groove.
  PixelCanvas c = style == 1 ? PixelCanvas(216, 32, kUiScale) : PixelCanvas(86, 16, kUiScale);
  const int w = c.width(), h = c.height();
  c.fill(style == 1 ? col("gold") : col("light-grey"));
  c.hline(0, w - 1, h - 1, style == 1 ? col("dark-gold") : col("grey"));
  c.rect(2, 2, w - 4, h - 4, col("dark-grey"));
  c.dither(2, 2, w - 4, h - 4, col("ink"));
  roundCorners(c, 2);
  Props::inkEdge(c);
  return c;
}

PixelCanvas UiKitPainter::hpFill(int style) const {
  PixelCanvas c = style == 1 ? PixelCanvas(204, 20, kUiScale) : PixelCanvas(78, 8, kUiScale);
  const int w = c.width(), h = c.height();
  const Colour main = style == 1 ? col("green") : col("red");
  c.fill(main);
  // Every column of the fill is the same, so a bar cut off at any width keeps its look. The slim
  // bar has just four rows: pink, orange, red and dark red.
  c.hline(0, w - 1, 0, style == 1 ? col("yellow") : col("pink"));
  if (h > 2) c.hline(0, w - 1, 1, style == 1 ? col("leaf") : col("orange"));
  c.hline(0, w - 1, h - 1, style == 1 ? col("dark-green") : col("dark-red"));
  return c;
}

PixelCanvas UiKitPainter::marker() const {
  PixelCanvas c(40, 40, kUiScale);
  c.rect(7, 1, 6, 8, col("gold"));
  c.polygon({{1, 9}, {19, 9}, {10, 19}}, col("gold"));
  c.vline(8, 2, 9, col("yellow"));
  c.line(3, 10, 9, 16, col("yellow"));
  c.polygon({{11, 9}, {18, 9}, {10, 18}}, col("dark-gold"));
  c.rect(11, 1, 2, 8, col("dark-gold"));
  Props::inkEdge(c);
  return c;
}

PixelCanvas UiKitPainter::badgeNew() const {
  PixelCanvas c(72, 36, kUiScale);
  c.roundRect(0, 0, c.width(), c.height(), 6, col("yellow"));
  c.roundRect(1, 1, c.width() - 2, c.height() - 2, 5, col("red"));
  c.hline(5, c.width() - 6, 2, col("orange"));
  Props::inkEdge(c);
  int x = 5;
  for (const char* letter : {"LetterN", "LetterE", "LetterW"}) {
    // Letters are stamped at double size, hence the step of twice the width plus a gap of one: a
    // template 3 wide moves x on by 7. They follow the ink pass, which therefore cannot alter
    // them.
    const PixelTemplate& t = book_.get(letter);
    c.stamp(t, x, 4, false, 2);
    x += t.width() * 2 + 1;
  }
  return c;
}

PixelCanvas UiKitPainter::badgeCount() const {
  PixelCanvas c(40, 40, kUiScale);
  c.disc(10, 10, 9, col("white"));
  c.disc(10, 10, 7, col("red"));
  c.ellipse(8, 6, 3, 1, col("orange"));
  Props::inkEdge(c);
  return c;
}

PixelCanvas UiKitPainter::iconGold() const {
  PixelCanvas c(32, 32, kUiScale);
  // a stack of coins seen from the side, one coin standing in front
  c.outlinedPart(0, 0, 16, 16, [&](PixelCanvas& stack) {
    for (int k = 0; k < 4; ++k) {
      // Coins go from the bottom up, each two rows high: y is 13, 11, 9 and 7. The yellow ellipse
      // at row 6 then turns the upper row of the last coin into its lit face.
      const int y = 13 - k * 2;
      stack.rect(1, y - 1, 9, 2, col("dark-gold"));
      stack.hline(1, 9, y - 1, col("gold"));
    }
    stack.ellipse(5, 6, 4, 1, col("yellow"));
  });
  c.outlinedPart(0, 0, 16, 16, [&](PixelCanvas& coin) {
    coin.disc(10, 10, 4, col("gold"));
    coin.disc(10, 10, 2, col("dark-gold"));
    coin.vline(10, 9, 11, col("yellow"));
    coin.set(8, 7, col("white"));
  });
  return c;
}

PixelCanvas UiKitPainter::iconDay() const {
  PixelCanvas c(32, 32, kUiScale);
  c.rect(1, 2, 14, 13, col("white"));
  c.rect(1, 2, 14, 4, col("red"));
  c.hline(2, 13, 3, col("pink"));
  for (int y = 8; y < 14; y += 3)
    for (int x = 3; x < 14; x += 3) c.set(x, y, col("grey"));
  c.rect(4, 0, 1, 3, col("dark-grey"));
  c.rect(11, 0, 1, 3, col("dark-grey"));
  Props::inkEdge(c);
  return c;
}

PixelCanvas UiKitPainter::iconRank() const {
  PixelCanvas c(32, 32, kUiScale);
  // Centred by the template's own size, then moved one cell down. The halving drops the fraction:
  // a crown 13 wide starts at column 1 of 16, with 1 cell free on the left and 2 on the right.
  const PixelTemplate& crown = book_.get("Crown");
  c.stamp(crown, (c.width() - crown.width()) / 2, (c.height() - crown.height()) / 2 + 1);
  return c;
}

PixelCanvas UiKitPainter::iconParty() const {
  PixelCanvas c(32, 32, kUiScale);
  // a knight's helmet with a red plume
  c.ellipse(8, 8, 5, 6, col("light-grey"));
  c.rect(3, 8, 11, 6, col("light-grey"));
  // Shades the right side, so it must follow both light shapes and come before the eye slit, which
  // it would otherwise speckle.
  c.dither(9, 3, 5, 11, col("grey"));
  c.rect(4, 8, 9, 1, col("ink"));
  c.vline(8, 9, 13, col("grey"));
  c.polygon({{7, 0}, {12, 0}, {9, 3}}, col("red"));
  c.set(5, 5, col("white"));
  Props::inkEdge(c);
  return c;
}

PixelCanvas UiKitPainter::iconLock() const {
  PixelCanvas c(32, 32, kUiScale);
  const PixelTemplate& lock = book_.get("Lock");
  c.stamp(lock, (c.width() - lock.width()) / 2, (c.height() - lock.height()) / 2);
  return c;
}

PixelCanvas UiKitPainter::iconCheck() const {
  PixelCanvas c(40, 40, kUiScale);
  // a thick tick: bright stroke with a darker underside
  for (int t = 0; t < 4; ++t) {
    const Colour k = t == 3 ? col("green") : col("leaf");
    c.line(2, 9 + t, 7, 14 + t, k);
    c.line(7, 14 + t, 17, 3 + t, k);
  }
  c.line(3, 9, 7, 13, col("yellow"));
  c.line(8, 13, 16, 4, col("yellow"));
  c.outline(col("ink"));
  return c;
}

PixelCanvas UiKitPainter::iconSpeed(int look) const {
  PixelCanvas c(48, 48, kUiScale);
  c.disc(12, 12, 11, look == 2 ? col("orange") : col("blue"));
  c.ellipse(9, 6, 5, 2, look == 2 ? col("yellow") : col("sky"));
  const int count = look == 2 ? 2 : 1;
  for (int k = 0; k < count; ++k) {
    // A chevron is 7 cells wide with its second strand. One covers columns 9 to 15; two cover 6 to
    // 12 and 12 to 18. Both layouts are centred on 12, the middle of the disc.
    const int x = count == 1 ? 9 : 6 + k * 6;
    for (int t = 0; t < 2; ++t) {
      c.line(x + t, 6, x + 5 + t, 12, col("white"));
      c.line(x + 5 + t, 12, x + t, 18, col("white"));
    }
  }
  Props::inkEdge(c);
  return c;
}

PixelCanvas UiKitPainter::stone(int kind) const {
  PixelCanvas c(32, 32, kUiScale);
  // A copy, because the book's gem is shared and read-only. Any kind but 1 and 2 stamps it in its
  // own colours.
  PixelTemplate gem = book_.get("Gem");
  if (kind == 1) {
    // None of the new colours is the source of a later step, so no cell is recoloured twice; keep
    // that true when changing the colours or their order.
    gem = gem.recoloured(col("yellow"), col("sand"))
              .recoloured(col("gold"), col("orange"))
              .recoloured(col("dark-gold"), col("brown"));
  } else if (kind == 2) {
    gem = gem.recoloured(col("yellow"), col("white"))
              .recoloured(col("gold"), col("light-grey"))
              .recoloured(col("dark-gold"), col("grey"));
    gem = gem.recoloured(col("white"), col("white"));
  }
  c.stamp(gem, (c.width() - gem.width()) / 2, (c.height() - gem.height()) / 2 + 1);
  return c;
}

PixelCanvas UiKitPainter::signboard() const {
  PixelCanvas c(160, 48, kUiScale);
  const int w = c.width(), h = c.height();
  Props::woodGrain(c, 0, 0, w, h, 9);
  c.hline(1, w - 2, 1, col("tan"));
  c.hline(1, w - 2, h - 2, col("dark-brown"));
  c.frame(2, 2, w - 4, h - 4, col("dark-brown"));
  roundCorners(c, 2);
  Props::inkEdge(c);
  // Nails at columns 4 and 75 of 80, equally far from the two ends, light over dark.
  for (int x : {4, w - 5}) {
    c.set(x, h / 2, col("light-grey"));
    c.set(x, h / 2 + 1, col("dark-grey"));
  }
  return c;
}

PixelCanvas UiKitPainter::hammer(int pose) const {
  PixelCanvas c(64, 64, kUiScale);
  c.outlinedPart(0, 0, 32, 32, [&](PixelCanvas& h) {
    if (pose == 1) {
      // raised over the shoulder: handle leaning back, head up and left
      for (int t = 0; t < 3; ++t) h.line(18 + t, 29, 10 + t, 10, col("tan"));
      // Repeats the path of the third handle strand (t = 2) in brown, giving the handle a shaded
      // edge. The head comes afterwards and covers the handle's end. The striking pose is layered
      // the same way.
      h.line(20, 29, 12, 10, col("brown"));
      h.polygon({{2, 8}, {14, 2}, {18, 10}, {6, 16}}, col("grey"));
      h.polygon({{3, 8}, {14, 3}, {15, 5}, {4, 10}}, col("light-grey"));
    } else {
      // striking: handle level, head down on the right
      for (int t = 0; t < 3; ++t) h.line(2, 16 + t, 22, 14 + t, col("tan"));
      h.line(2, 18, 22, 16, col("brown"));
      h.rect(20, 6, 9, 18, col("grey"));
      h.rect(21, 7, 3, 16, col("light-grey"));
      h.hline(20, 28, 23, col("dark-grey"));
    }
  });
  return c;
}

PixelCanvas UiKitPainter::dust() const {
  PixelCanvas c(96, 64, kUiScale);
  c.outlinedPart(0, 0, 48, 32, [&](PixelCanvas& d) {
    // The side puffs come first so that the larger white one overlaps both; the flat ellipse then
    // joins their undersides.
    d.disc(12, 20, 9, col("light-grey"));
    d.disc(24, 14, 11, col("white"));
    d.disc(36, 20, 9, col("light-grey"));
    d.ellipse(24, 25, 18, 5, col("light-grey"));
    d.ellipse(21, 9, 5, 2, col("cream"));
    d.dither(6, 22, 36, 6, col("sand"), 1);
  });
  return c;
}

PixelCanvas UiKitPainter::appIcon(int n) const {
  PixelCanvas c(112, 112, kUiScale);
  static const char* const tiles[] = {"sky",    "dark-blue", "leaf", "pink",
                                      "purple", "orange",    "teal"};
  const int w = c.width(), h = c.height();
  c.roundRect(0, 0, w, h, 10, col("white"));
  // The modulo wraps the colours: 8 gets index 0 again, though its picture is the default one
  // below. n has to be at least 1, as 0 would give index -1.
  c.roundRect(2, 2, w - 4, h - 4, 9, col(tiles[(n - 1) % 7]));
  c.hline(8, w - 9, 4, col("white"));
  switch (n) {
    case 1:  // a fish jumping over a wave
      c.ellipse(28, 24, 14, 8, col("orange"));
      c.polygon({{40, 24}, {50, 15}, {50, 33}}, col("orange"));
      c.disc(21, 22, 2, col("ink"));
      c.rect(4, 40, 48, 10, col("blue"));
      c.hline(4, 51, 40, col("white"));
      break;
    case 2:  // a shooting star over the night
      // Ten points alternating between the star's tips and its notches, mirrored about column 28.
      c.polygon({{28, 8},
                 {33, 22},
                 {48, 22},
                 {36, 31},
                 {41, 46},
                 {28, 37},
                 {15, 46},
                 {20, 31},
                 {8, 22},
                 {23, 22}},
                col("yellow"));
      c.polygon({{28, 14}, {31, 23}, {28, 30}}, col("white"));
      for (int k = 0; k < 4; ++k) c.set(6 + k * 12, 48 - k * 3, col("white"));
      break;
    case 3:  // a sprouting seed in a pot
      c.polygon({{16, 34}, {40, 34}, {36, 50}, {20, 50}}, col("brown"));
      c.hline(14, 41, 33, col("tan"));
      c.vline(28, 14, 33, col("dark-green"));
      c.ellipse(21, 17, 7, 4, col("green"));
      c.ellipse(35, 13, 7, 4, col("green"));
      break;
    case 4:  // a cake with a candle
      c.rect(12, 28, 32, 18, col("cream"));
      c.rect(12, 28, 32, 5, col("white"));
      c.rect(12, 38, 32, 3, col("red"));
      c.vline(28, 16, 27, col("light-sky"));
      c.ellipse(28, 13, 2, 3, col("orange"));
      break;
    case 5:  // a magic potion
      c.rect(24, 8, 8, 10, col("light-grey"));
      c.rect(23, 6, 10, 3, col("brown"));
      // Glass and liquid share their lowest row, as 34 + 15 and 37 + 12 are both 49. The smaller
      // disc therefore leaves a gap at the top and the flask looks partly filled.
      c.disc(28, 34, 15, col("ice"));
      c.disc(28, 37, 12, col("green"));
      c.set(23, 30, col("white"));
      c.set(31, 40, col("white"));
      break;
    case 6:  // a rocket
      c.polygon({{28, 4}, {38, 18}, {38, 40}, {18, 40}, {18, 18}}, col("white"));
      c.disc(28, 22, 4, col("sky"));
      c.polygon({{18, 30}, {10, 44}, {18, 40}}, col("red"));
      c.polygon({{38, 30}, {46, 44}, {38, 40}}, col("red"));
      c.polygon({{22, 41}, {34, 41}, {28, 52}}, col("yellow"));
      break;
    default:  // a cat's face
      c.disc(28, 30, 16, col("sand"));
      c.polygon({{14, 22}, {16, 6}, {26, 16}}, col("sand"));
      c.polygon({{42, 22}, {40, 6}, {30, 16}}, col("sand"));
      c.disc(21, 28, 2, col("ink"));
      c.disc(35, 28, 2, col("ink"));
      c.polygon({{26, 34}, {30, 34}, {28, 36}}, col("pink"));
      c.hline(10, 20, 36, col("brown"));
      c.hline(36, 46, 36, col("brown"));
      break;
  }
  Props::inkEdge(c);
  return c;
}

}  // namespace scenery
