/*
 * Enlarges a grid by whole pixels into a cairo image surface and saves it as a PNG, throwing if
 * cairo reports a failure.
 */
#include "PngWriter.h"

#include <cairo.h>

#include <cstring>
#include <stdexcept>

namespace artgen {

void PngWriter::write(const PixelGrid& grid, int scale, const std::filesystem::path& file) {
  int w = grid.width() * scale, h = grid.height() * scale;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < h; ++y) {
    // Rows are stride bytes apart, which may be more than w pixels, so each row start is computed
    // in bytes.
    auto* row = reinterpret_cast<Rgba*>(data + static_cast<ptrdiff_t>(y) * stride);
    for (int x = 0; x < w; ++x) row[x] = grid.at(x / scale, y / scale);
  }
  cairo_surface_mark_dirty(surface);
  cairo_status_t status = cairo_surface_write_to_png(surface, file.c_str());
  // The surface is released before the status check so that the throw does not leak it.
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot write " + file.string() + ": " +
                             cairo_status_to_string(status));
  }
}

}  // namespace artgen
