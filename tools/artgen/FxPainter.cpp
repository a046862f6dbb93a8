/*
 * Draws single frames of four animated effects into a pixel grid. FxPainter::paint checks its
 * input, turns the frame number into a time t from 0 to 1 and passes it to the painter for the
 * requested kind. The painters keep nothing between frames: positions follow from t, the canvas
 * size and the fixed noise sequence, so frames can be painted in any order. Shapes drawn later go
 * over earlier ones.
 */
#include "FxPainter.h"

#include <cmath>
#include <stdexcept>

namespace artgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// A fixed sequence of numbers in [0, 1): the same effect every build.
double noise(int i) {
  // Unsigned products wrap by definition, where signed overflow would be undefined.
  unsigned v = static_cast<unsigned>(i) * 2654435761u + 0x9e3779b9u;
  v ^= v >> 15;
  v *= 2246822519u;
  v ^= v >> 13;
  return (v % 10000) / 10000.0;
}

void sparkle(PixelGrid& g, int x, int y, int arm, Rgba edge, Rgba core) {
  for (int d = 1; d <= arm; ++d) {
    g.set(x + d, y, edge);
    g.set(x - d, y, edge);
    g.set(x, y + d, edge);
    g.set(x, y - d, edge);
  }
  g.set(x, y, core);
}

void disc(PixelGrid& g, int cx, int cy, int r, Rgba c) {
  for (int y = -r; y <= r; ++y) {
    for (int x = -r; x <= r; ++x) {
      // The extra r / 2 rounds small discs. With r = 2 the limit is 5, which gives a 5 x 5 square
      // without its corners; with r = 1 it stays 1, a plus of five pixels.
      if (x * x + y * y <= r * r + r / 2) g.set(cx + x, cy + y, c);
    }
  }
}

void ring(PixelGrid& g, double cx, double cy, double rx, double ry, Rgba c) {
  // Enough steps to keep neighbouring points less than a pixel apart, so the outline has no gaps.
  // The added 8 keeps the count above zero for tiny radii.
  int steps = static_cast<int>(8 * (rx + ry)) + 8;
  for (int i = 0; i < steps; ++i) {
    double a = 2 * kPi * i / steps;
    g.set(static_cast<int>(std::lround(cx + rx * std::cos(a))),
          static_cast<int>(std::lround(cy + ry * std::sin(a))), c);
  }
}

void line(PixelGrid& g, double x0, double y0, double x1, double y1, Rgba c) {
  // The added 1 keeps each step under a pixel and prevents a division by zero when both ends
  // coincide.
  int steps = static_cast<int>(std::max(std::abs(x1 - x0), std::abs(y1 - y0))) + 1;
  for (int i = 0; i <= steps; ++i) {
    double t = static_cast<double>(i) / steps;
    g.set(static_cast<int>(std::lround(x0 + (x1 - x0) * t)),
          static_cast<int>(std::lround(y0 + (y1 - y0) * t)), c);
  }
}

// Healing: a glowing ring at the feet and crosses floating up.
void heal(PixelGrid& g, double t, const std::vector<Rgba>& c) {
  int w = g.width(), h = g.height();
  if (t < 0.75) {
    double r = 3 + t * w * 0.45;
    ring(g, w / 2.0, h - 4, r, r * 0.3, c[0]);
    ring(g, w / 2.0, h - 4, r - 1, r * 0.3 - 1, c[1]);
  }
  for (int i = 0; i < 9; ++i) {
    // Each cross starts at its own height and wraps from the top back to the feet. At t = 1 the
    // phases are those of t = 0 again, so the crosses loop.
    double phase = std::fmod(t + noise(i), 1.0);
    int x = 3 + static_cast<int>(noise(i + 40) * (w - 6));
    int y = static_cast<int>(h - 4 - phase * (h - 6));
    int arm = phase < 0.2 || phase > 0.8 ? 1 : 2;
    sparkle(g, x, y, arm, i % 2 ? c[0] : c[1], c[2]);
  }
}

// Strengthening: tongues of flame climbing round the figure.
void flame(PixelGrid& g, double t, const std::vector<Rgba>& c) {
  int w = g.width(), h = g.height();
  for (int k = 0; k < 7; ++k) {
    int base = 2 + k * (w - 4) / 6;
    double lift = 0.5 + 0.5 * std::sin(2 * kPi * (t + noise(k)));
    // Tongues 1 and 4 can reach 0.75 of the canvas height, the others about 0.61; none falls below
    // 0.3, apart from rounding down.
    int height = static_cast<int>(h * (0.3 + 0.45 * lift * (k % 3 == 1 ? 1.0 : 0.7)));
    int half = 2 + (k % 2);
    for (int r = 0; r < height; ++r) {
      double taper = 1.0 - static_cast<double>(r) / height;
      int hw = static_cast<int>(std::lround(half * taper));
      int sway = static_cast<int>(std::lround(std::sin(r * 0.5 + t * 6 + k) * taper));
      for (int dx = -hw; dx <= hw; ++dx) {
        int ax = std::abs(dx);
        // Edge, then inner band, then core. A row with hw = 3 uses c[0] at 3, c[1] at 2 and c[2]
        // at 0 and 1; at the tip, where hw is 0, just the edge colour is left.
        Rgba col = ax == hw ? c[0] : (ax + 1 >= hw && hw > 1 ? c[1] : c[2]);
        g.set(base + dx + sway, h - 1 - r, col);
      }
    }
  }
  for (int i = 0; i < 5; ++i) {
    double phase = std::fmod(t * 2 + noise(i + 7), 1.0);
    g.set(2 + static_cast<int>(noise(i + 70) * (w - 4)), static_cast<int>(h * (1 - phase)), c[2]);
  }
}

// Level up: rays shoot out, a ring widens, a star sits at the heart.
void burst(PixelGrid& g, double t, const std::vector<Rgba>& c) {
  int w = g.width(), h = g.height();
  double cx = w / 2.0 - 0.5, cy = h / 2.0 - 0.5, maxR = w / 2.0 - 2;
  double grow = std::min(1.0, t * 1.6);
  for (int k = 0; k < 12; ++k) {
    double a = 2 * kPi * k / 12 + kPi / 12;
    double len = maxR * grow * (k % 2 ? 0.7 : 1.0);
    // From t = 0.45 the inner ends move outward too, so the rays seem to fly off. At t = 1 they
    // start at 0.66 of maxR, still inside the short rays' 0.7.
    double start = maxR * std::max(0.0, t - 0.45) * 1.2;
    if (start < len) {
      line(g, cx + std::cos(a) * start, cy + std::sin(a) * start, cx + std::cos(a) * len,
           cy + std::sin(a) * len, k % 2 ? c[0] : c[1]);
    }
    if (t > 0.3) {
      sparkle(g, static_cast<int>(cx + std::cos(a) * len), static_cast<int>(cy + std::sin(a) * len),
              k % 2 ? 1 : 2, c[1], c[2]);
    }
  }
  if (t > 0.15 && t < 0.9) ring(g, cx, cy, maxR * t, maxR * t, c[2]);
  if (t < 0.8) {
    // The heart swells from radius 2 to 5 at t = 0.35 and is back at 2 before it vanishes at 0.8.
    int r = 2 + static_cast<int>(3 * (1 - std::abs(t - 0.35) * 2));
    disc(g, static_cast<int>(cx), static_cast<int>(cy), r, c[1]);
    sparkle(g, static_cast<int>(cx), static_cast<int>(cy), r + 3, c[2], c[2]);
  }
}

// Purchase: coins leap out of the middle and glint as they fall.
void coins(PixelGrid& g, double t, const std::vector<Rgba>& c) {
  int w = g.width(), h = g.height();
  for (int i = 0; i < 7; ++i) {
    double vx = (noise(i) - 0.5) * w * 0.9;
    double vy = h * (0.75 + 0.35 * noise(i + 20));
    double s = std::fmod(t + i * 0.08, 1.0);
    double x = w / 2.0 + vx * s;
    // The coin peaks near s = 0.45, about 0.23 of vy above its start, and ends 0.1 of vy below it.
    double y = h - 6 - vy * s + vy * s * s * 1.1;
    int ix = static_cast<int>(x), iy = static_cast<int>(y);
    disc(g, ix, iy, 2, c[0]);
    disc(g, ix, iy, 1, c[1]);
    g.set(ix - 1, iy - 1, c[2]);
  }
  for (int i = 0; i < 4; ++i) {
    if (std::fmod(t * 3 + noise(i + 50), 1.0) < 0.5) {
      sparkle(g, 3 + static_cast<int>(noise(i + 60) * (w - 6)),
              3 + static_cast<int>(noise(i + 61) * (h / 2)), 2, c[1], c[2]);
    }
  }
}

}  // namespace

void FxPainter::paint(PixelGrid& canvas, const std::string& kind, int frame, int frames,
                      const std::vector<Rgba>& colours, const std::string& where) {
  // The painters index colours 0 to 2 without checking.
  if (colours.size() < 3) throw std::runtime_error(where + ": an effect needs three colours");
  if (frames < 2 || frame < 1 || frame > frames) {
    throw std::runtime_error(where + ": effect frame out of range");
  }
  // Frames count from 1: of eight, frame 1 gives 0, frame 4 about 0.43 and frame 8 gives 1. A
  // single frame is refused above because it would divide by zero here.
  double t = static_cast<double>(frame - 1) / (frames - 1);
  if (kind == "heal") {
    heal(canvas, t, colours);
  } else if (kind == "flame") {
    flame(canvas, t, colours);
  } else if (kind == "burst") {
    burst(canvas, t, colours);
  } else if (kind == "coins") {
    coins(canvas, t, colours);
  } else {
    throw std::runtime_error(where + ": unknown effect '" + kind + "'");
  }
}

}  // namespace artgen
