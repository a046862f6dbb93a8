#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace artgen {

// A page of pictures for looking over the art: rows of cells, each cell a stack
// of pictures centred on one point (a villager with its equipment on top), with
// a small label under it.
class ContactSheet {
 public:
  struct Piece {
    std::string name;
    double dy = 0;  // moves this picture down, as the game does with a stepping body
  };
  struct Cell {
    std::vector<Piece> pieces;
    std::string label;
  };

  explicit ContactSheet(std::filesystem::path artDir);
  void addRow(const std::string& title, std::vector<Cell> cells);
  // Throws when a picture is missing.
  void write(const std::filesystem::path& file) const;

 private:
  struct Row {
    std::string title;
    std::vector<Cell> cells;
  };
  std::filesystem::path artDir_;
  std::vector<Row> rows_;
};

// The contact sheets of the sprite families: villagers, equipment on villagers,
// monsters, items, castle characters and effects.
void writeSpriteContactSheets(const std::filesystem::path& artDir,
                              const std::filesystem::path& contactDir);

}  // namespace artgen
