/*
 * Lays out PNG pages from pictures that already lie in the art folder. The sheet functions build
 * rows of cells from picture name patterns, hand them to a ContactSheet and end with write, which
 * does the loading and drawing. It goes over the rows twice: first to measure, which fixes the
 * page size and row heights, then to draw with the same measures. Both passes share one cache of
 * loaded pictures that lasts for that call.
 */
#include "ContactSheet.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>

namespace artgen {

namespace {

using SurfacePtr = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

constexpr double kTitleWidth = 110;
constexpr double kLabelHeight = 14;
constexpr double kGap = 6;

}  // namespace

ContactSheet::ContactSheet(std::filesystem::path artDir) : artDir_(std::move(artDir)) {}

void ContactSheet::addRow(const std::string& title, std::vector<Cell> cells) {
  rows_.push_back({title, std::move(cells)});
}

void ContactSheet::write(const std::filesystem::path& file) const {
  // Owns the loaded surfaces until write returns, so the raw pointers handed out by picture stay
  // valid through both passes. A villager used in many cells is read from disk once per page.
  std::map<std::string, SurfacePtr> pictures;
  auto picture = [&](const std::string& name) -> cairo_surface_t* {
    auto it = pictures.find(name);
    if (it != pictures.end()) return it->second.get();
    std::filesystem::path path = artDir_ / (name + ".png");
    SurfacePtr s(cairo_image_surface_create_from_png(path.c_str()), cairo_surface_destroy);
    // Cairo reports a failed load through the status of the surface it returns, not through a null
    // pointer. The measuring pass asks for each picture first, so a missing one throws before the
    // page is created.
    if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) {
      throw std::runtime_error("contact sheet: cannot read " + path.string());
    }
    return pictures.emplace(name, std::move(s)).first->second.get();
  };
  auto cellSize = [&](const Cell& c) {
    double w = 0, h = 0;
    for (const Piece& p : c.pieces) {
      cairo_surface_t* s = picture(p.name);
      w = std::max(w, static_cast<double>(cairo_image_surface_get_width(s)));
      // The offset counts twice because pieces are centred before they are moved. A picture 60
      // high with dy 3 needs a cell of 66: it then covers 6 to 66, and the centre shared with the
      // other pieces stays at 33.
      h = std::max(h, cairo_image_surface_get_height(s) + 2 * std::abs(p.dy));
    }
    // At least 40 wide, which leaves some room for the label under a narrow picture.
    return std::pair{std::max(w, 40.0), h};
  };

  double sheetW = 0, sheetH = kGap;
  std::vector<double> rowHeights;
  for (const Row& row : rows_) {
    double x = kTitleWidth, h = 0;
    for (const Cell& c : row.cells) {
      auto [cw, ch] = cellSize(c);
      x += cw + kGap;
      h = std::max(h, ch);
    }
    // x already includes the gap after the last cell, which becomes the right margin. Two cells 40
    // wide give 110 + 46 + 46 = 202.
    sheetW = std::max(sheetW, x);
    rowHeights.push_back(h + kLabelHeight + kGap);
    sheetH += rowHeights.back();
  }

  SurfacePtr sheet(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(sheetW),
                                              static_cast<int>(sheetH)),
                   cairo_surface_destroy);
  cairo_t* cr = cairo_create(sheet.get());
  // A new ARGB32 surface is fully transparent, so the page needs an opaque ground before anything
  // else is drawn.
  cairo_set_source_rgb(cr, 0.36, 0.38, 0.44);
  cairo_paint(cr);
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 10);

  double y = kGap;
  for (size_t r = 0; r < rows_.size(); ++r) {
    const Row& row = rows_[r];
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_move_to(cr, 4, y + 14);
    cairo_show_text(cr, row.title.c_str());
    double x = kTitleWidth;
    // Takes back what the measuring pass added, leaving the height of the row's tallest cell. All
    // cells of the row get this height, so their labels share one baseline.
    double h = rowHeights[r] - kLabelHeight - kGap;
    for (const Cell& c : row.cells) {
      auto [cw, ch] = cellSize(c);
      double cx = x + cw / 2, cy = y + h / 2;
      cairo_set_source_rgb(cr, 0.42, 0.45, 0.52);
      cairo_rectangle(cr, x, y, cw, h);
      cairo_fill(cr);
      // Pieces are painted in list order, so the first lies at the bottom: the villager has to
      // come before its equipment.
      for (const Piece& p : c.pieces) {
        cairo_surface_t* s = picture(p.name);
        double pw = cairo_image_surface_get_width(s), ph = cairo_image_surface_get_height(s);
        // Odd sizes would land on half pixels. Rounding down keeps the art on the pixel grid: a
        // picture 31 wide in a 40 wide cell at x = 110 starts at 114, not 114.5.
        cairo_set_source_surface(cr, s, std::floor(cx - pw / 2), std::floor(cy - ph / 2 + p.dy));
        // The filter belongs to the current source pattern, and setting a source surface makes a
        // new one, so it has to be set again for each piece.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        cairo_paint(cr);
      }
      cairo_set_source_rgb(cr, 0.9, 0.9, 0.9);
      cairo_move_to(cr, x + 1, y + h + 11);
      cairo_show_text(cr, c.label.c_str());
      x += cw + kGap;
    }
    y += rowHeights[r];
  }
  // Drops the context's hold on the surface before it is saved; the surface itself is freed by its
  // SurfacePtr.
  cairo_destroy(cr);
  // The PNG writer does not create folders, so a first run into a new output folder depends on
  // this.
  std::filesystem::create_directories(file.parent_path());
  if (cairo_surface_write_to_png(sheet.get(), file.c_str()) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot write " + file.string());
  }
}

namespace {

std::string num(int n) {
  return std::to_string(n);
}

void villagerSheet(const std::filesystem::path& art, const std::filesystem::path& out) {
  ContactSheet sheet(art);
  for (int look = 1; look <= 22; ++look) {
    std::vector<ContactSheet::Cell> cells;
    for (int m = 1; m <= 7; ++m) {
      std::string name = "F-" + num(look) + "-" + num(m);
      cells.push_back({{{name}}, name});
    }
    sheet.addRow("villager " + num(look), std::move(cells));
  }
  sheet.write(out / "villagers.png");
}

// Every design over a handful of villagers that differ in hair, skin and build,
// so a piece that sits wrong on any of them shows.
void equipmentSheets(const std::filesystem::path& art, const std::filesystem::path& out) {
  const int looks[] = {1, 4, 9, 13, 17, 22};
  ContactSheet front(art), floor(art);
  for (int d = 1; d <= 30; ++d) {
    std::string y = "Y-" + num(d) + "-";
    // The row opens with the design's picture 5 on its own, with no villager under it.
    std::vector<ContactSheet::Cell> fc{{{{y + "5"}}, y + "5"}};
    std::vector<ContactSheet::Cell> lc;
    for (int look : looks) {
      std::string f = "F-" + num(look) + "-";
      fc.push_back({{{f + "5"}, {y + "1"}}, "F" + num(look) + "+1"});
      fc.push_back({{{f + "5"}, {y + "2"}}, "F" + num(look) + "+2"});
      lc.push_back({{{f + "6"}, {y + "3"}}, "F" + num(look) + "+3"});
      // The offset of 3 lowers the villager alone; the equipment picture stays on the cell's
      // centre.
      lc.push_back({{{f + "6", 3}, {y + "4"}}, "F" + num(look) + "+4"});
      lc.push_back({{{f + "7"}, {y + "6"}}, "F" + num(look) + "+6"});
    }
    front.addRow("design " + num(d), std::move(fc));
    floor.addRow("design " + num(d), std::move(lc));
  }
  front.write(out / "equipment-castle.png");
  floor.write(out / "equipment-floor.png");
}

void monsterSheet(const std::filesystem::path& art, const std::filesystem::path& out) {
  ContactSheet sheet(art);
  for (int level = 1; level <= 10; ++level) {
    std::vector<ContactSheet::Cell> cells;
    for (int floor = 1; floor <= 11; ++floor) {
      std::string m = "M-" + num(level) + "-" + num(floor) + "-";
      // The label leaves out the level, which the row title gives: M-3-7-1 is marked 7-1 in the
      // row "level 3".
      cells.push_back({{{m + "1"}}, num(floor) + "-1"});
      cells.push_back({{{m + "2"}}, num(floor) + "-2"});
    }
    sheet.addRow("level " + num(level), std::move(cells));
  }
  sheet.write(out / "monsters.png");
}

void itemSheet(const std::filesystem::path& art, const std::filesystem::path& out) {
  ContactSheet sheet(art);
  std::vector<ContactSheet::Cell> items, treasures, chests;
  for (int i = 1; i <= 11; ++i) items.push_back({{{"Item" + num(i)}}, "Item" + num(i)});
  for (int i = 1; i <= 10; ++i) treasures.push_back({{{"Takara" + num(i)}}, "Takara" + num(i)});
  for (int i = 1; i <= 10; ++i) {
    chests.push_back({{{"Chest" + num(i) + "-1"}}, "Chest" + num(i) + "-1"});
    chests.push_back({{{"Chest" + num(i) + "-2"}}, "-2"});
  }
  sheet.addRow("items", std::move(items));
  sheet.addRow("treasures", std::move(treasures));
  sheet.addRow("chests", std::move(chests));
  sheet.write(out / "items.png");
}

void castleSheet(const std::filesystem::path& art, const std::filesystem::path& out) {
  ContactSheet sheet(art);
  sheet.addRow("king, minister", {{{{"King-1"}}, "King-1"},
                                  {{{"King-2"}}, "King-2"},
                                  {{{"Minister-1"}}, "Minister-1"},
                                  {{{"Minister-2"}}, "Minister-2"}});
  const std::pair<const char*, int> effects[] = {
      {"FxHeal", 8}, {"FxPower", 8}, {"FxLevelUp", 8}, {"FxBuy", 8}};
  for (auto [fx, frames] : effects) {
    std::vector<ContactSheet::Cell> cells;
    for (int f = 1; f <= frames; ++f) {
      std::string name = std::string(fx) + "-" + num(f);
      cells.push_back({{{name}}, name});
    }
    sheet.addRow(fx, std::move(cells));
  }
  sheet.write(out / "castle-characters-effects.png");
}

}  // namespace

void writeSpriteContactSheets(const std::filesystem::path& artDir,
                              const std::filesystem::path& contactDir) {
  // Each call writes its own page, so an exception from one leaves the earlier pages on disk and
  // the later ones unwritten.
  villagerSheet(artDir, contactDir);
  equipmentSheets(artDir, contactDir);
  monsterSheet(artDir, contactDir);
  itemSheet(artDir, contactDir);
  castleSheet(artDir, contactDir);
}

}  // namespace artgen
