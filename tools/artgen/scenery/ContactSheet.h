#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace scenery {

// One sheet of labelled thumbnails of finished pictures, for looking over a
// family at a glance. Pictures flow left to right and wrap at the sheet width.
class ContactSheet {
 public:
  ContactSheet(std::string title, double thumbScale, int sheetWidth);

  // Throws std::runtime_error when the picture cannot be read.
  void add(const std::filesystem::path& png, const std::string& label);
  // Starts a new row even if the current one has room.
  void breakRow();
  void save(const std::filesystem::path& file) const;

 private:
  struct Item {
    std::filesystem::path png;
    std::string label;
    int x, y, w, h;
  };
  std::string title_;
  double scale_;
  int width_;
  std::vector<Item> items_;
  int cursorX_;
  int cursorY_;
  int rowHeight_ = 0;
};

}  // namespace scenery
