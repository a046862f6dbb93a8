/*
 * Draws the icon once as a grid of 128 x 128 cells and writes it as PNG files in all the listed
 * sizes. writeAll picks the way for each size: a multiple of 128 is rendered by PixelCanvas in
 * whole blocks, any other goes through scaledDown, which resamples the icon at scale 1. The cairo
 * surfaces made on the second way are freed by hand.
 */
#include "IconPainter.h"

#include <cairo.h>

#include <stdexcept>
#include <string>

#include "CastlePainter.h"
#include "Colours.h"

namespace scenery {

namespace {

// Must be at least 1, because outline inks the clear cells just outside the tile.
constexpr int kTileInset = 2;
constexpr int kCorner = 18;
constexpr int kSkyBandEnd = 48;
constexpr int kGrassTop = 108;
constexpr int kCastleTop = 14;

void writePng(cairo_surface_t* surface, const std::filesystem::path& file) {
  const cairo_status_t status = cairo_surface_write_to_png(surface, file.c_str());
  if (status != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("cannot write " + file.string() + ": " +
                             cairo_status_to_string(status));
}

// The one-cell-a-pixel icon smoothly scaled to size x size.
cairo_surface_t* scaledDown(int size) {
  // render hands over ownership, so full is destroyed below. The caller must destroy the surface
  // returned.
  cairo_surface_t* full = IconPainter::icon(1).render();
  cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(out);
  const double f = static_cast<double>(size) / IconPainter::kCells;
  cairo_scale(cr, f, f);
  cairo_set_source_surface(cr, full, 0, 0);
  // The filter belongs to the source pattern, so it can only be set once the source has been
  // chosen.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(full);
  return out;
}

}  // namespace

const std::vector<int>& IconPainter::sizes() {
  static const std::vector<int> kSizes = {16, 22, 24, 32, 48, 64, 128, 256, 512};
  return kSizes;
}

PixelCanvas IconPainter::icon(int scale) {
  PixelCanvas tile = PixelCanvas::layer(kCells, kCells);
  const int side = kCells - 2 * kTileInset;
  tile.roundRect(kTileInset, kTileInset, side, side, kCorner, col("light-sky"));
  // Light sky serves as the base colour of the whole tile. replace changes just the cells that
  // have it, so the clear corners stay clear. Rows 48 to 107 keep it. The castle must come later,
  // or its own light-sky cells would change too.
  tile.replace(0, 0, kCells, kSkyBandEnd, col("light-sky"), col("sky"));
  tile.replace(0, kGrassTop, kCells, kCells - kGrassTop, col("light-sky"), col("leaf"));
  tile.dither(0, kGrassTop + 4, kCells, kCells - kGrassTop - 4, col("green"));
  // The dither reaches into the clear corners: keep only what lies on the tile.
  PixelCanvas shape = PixelCanvas::layer(kCells, kCells);
  shape.roundRect(kTileInset, kTileInset, side, side, kCorner, col("ink"));
  for (int y = 0; y < kCells; ++y)
    for (int x = 0; x < kCells; ++x)
      if (!shape.opaque(x, y)) tile.set(x, y, kClear);
  // Follows the clearing of the corners, as stray dither cells there would get an outline as well.
  tile.outline(col("ink"));
  tile.blit(CastlePainter::picture(CastlePainter::kRanks), (kCells - CastlePainter::kLayerW) / 2,
            kCastleTop);

  PixelCanvas c(kCells * scale, kCells * scale, scale);
  c.blit(tile, 0, 0);
  return c;
}

void IconPainter::writeAll(const std::filesystem::path& dir, const char* name) {
  for (int size : sizes()) {
    const std::string edge = std::to_string(size);
    const auto folder = dir / (edge + "x" + edge) / "apps";
    std::filesystem::create_directories(folder);
    const auto file = folder / (std::string(name) + ".png");
    // True for 128, 256 and 512, with scales 1, 2 and 4. A new size such as 192 would be scaled
    // smoothly.
    if (size % kCells == 0) {
      icon(size / kCells).save(file);
    } else {
      cairo_surface_t* s = scaledDown(size);
      try {
        writePng(s, file);
      } catch (...) {
        // The surface has no destructor, so it is freed here before the error travels on.
        cairo_surface_destroy(s);
        throw;
      }
      cairo_surface_destroy(s);
    }
  }
}

}  // namespace scenery
