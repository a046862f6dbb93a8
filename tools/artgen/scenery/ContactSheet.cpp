/*
 * Lays pictures out as they are added and draws them only when the sheet is saved. Adding reads an
 * image just for its size and fixes its place from a cursor and the height of the current row.
 * Saving opens the image files again by path, so they must still be there and unchanged in size.
 * It alters no state, so more pictures can be added afterwards.
 */
#include "ContactSheet.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace scenery {

namespace {

constexpr int kMargin = 12;
constexpr int kLabel = 16;
constexpr int kTitle = 30;

}  // namespace

ContactSheet::ContactSheet(std::string title, double thumbScale, int sheetWidth)
    : title_(std::move(title)),
      scale_(thumbScale),
      width_(sheetWidth),
      cursorX_(kMargin),
      cursorY_(kTitle + kMargin) {}

void ContactSheet::add(const std::filesystem::path& png, const std::string& label) {
  cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    throw std::runtime_error("contact sheet: cannot read " + png.string());
  }
  const int w = static_cast<int>(std::ceil(cairo_image_surface_get_width(s) * scale_));
  const int h = static_cast<int>(std::ceil(cairo_image_surface_get_height(s) * scale_));
  cairo_surface_destroy(s);
  // A narrow picture still takes 90 pixels, to leave space for its label.
  const int cellW = std::max(w, 90);
  // On a sheet 320 wide, thumbnails 100 wide start at 12 and 124; a third would end at 336, past
  // 308, so it wraps. A picture too wide for the sheet stays put when the row is empty.
  if (cursorX_ + cellW > width_ - kMargin && cursorX_ > kMargin) breakRow();
  items_.push_back({png, label, cursorX_, cursorY_, w, h});
  cursorX_ += cellW + kMargin;
  rowHeight_ = std::max(rowHeight_, h + kLabel);
}

void ContactSheet::breakRow() {
  // Repeated breaks leave no blank rows.
  if (cursorX_ == kMargin) return;
  cursorX_ = kMargin;
  cursorY_ += rowHeight_ + kMargin;
  rowHeight_ = 0;
}

void ContactSheet::save(const std::filesystem::path& file) const {
  const int height = cursorY_ + rowHeight_ + kMargin;
  cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width_, height);
  cairo_t* cr = cairo_create(sheet);
  cairo_set_source_rgb(cr, 0.23, 0.23, 0.27);
  cairo_paint(cr);
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 18);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_move_to(cr, kMargin, 22);
  cairo_show_text(cr, title_.c_str());
  cairo_set_font_size(cr, 11);

  for (const Item& it : items_) {
    // checkerboard shows where a picture is clear
    for (int y = 0; y < it.h; y += 8)
      for (int x = 0; x < it.w; x += 8) {
        const bool odd = ((x + y) / 8) % 2;
        cairo_set_source_rgb(cr, odd ? 0.55 : 0.45, odd ? 0.55 : 0.45, odd ? 0.6 : 0.5);
        cairo_rectangle(cr, it.x + x, it.y + y, std::min(8, it.w - x), std::min(8, it.h - y));
        cairo_fill(cr);
      }
    cairo_surface_t* s = cairo_image_surface_create_from_png(it.png.c_str());
    cairo_save(cr);
    cairo_translate(cr, it.x, it.y);
    cairo_scale(cr, scale_, scale_);
    cairo_set_source_surface(cr, s, 0, 0);
    // The filter belongs to the current source, so it is set after the surface; nearest keeps
    // enlarged cells sharp.
    cairo_pattern_set_filter(cairo_get_source(cr),
                             scale_ >= 1.0 ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(s);
    cairo_set_source_rgb(cr, 0.95, 0.92, 0.8);
    cairo_move_to(cr, it.x, it.y + it.h + 12);
    cairo_show_text(cr, it.label.c_str());
  }
  cairo_destroy(cr);
  // The status is kept so that the surface is released before throwing.
  const cairo_status_t status = cairo_surface_write_to_png(sheet, file.c_str());
  cairo_surface_destroy(sheet);
  if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace scenery
