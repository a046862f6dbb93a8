#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "data/GameTables.h"
#include "data/Limits.h"

// Parses the designers' master tables (equipment strengths, prices and stone
// costs, item weights, villager letters, level and equipment names, the king's
// lines) from their text fields into the tables on `Main`. Lines are separated
// by "\r", cells by "@".
class Main2 {
 public:
  // Returns the text of the named field and takes the field off the screen.
  using FieldReader = std::function<std::string(const std::string& fieldName)>;

  static const std::array<const char*, 9> kFieldNames;

  Main2(GameTables& main, FieldReader readField);

  // Fills every master table on `main`, reading each field once.
  void setMsgMasta();

  // A field reader over the files <dir>/<fieldName>.txt, with "\r\n" and "\n"
  // turned into "\r" as a text field holds them. A missing file is an AssetError.
  static FieldReader readMasterFiles(const std::filesystem::path& dir);
  // The formula tables and every master table read from the files in `dir`:
  // the tables as the game holds them once started.
  static GameTables loadTables(const std::filesystem::path& dir);

  // The floor item draw list of a level: item kind i (1..11, in order) as many
  // times as the whole part of its weight. Entries sit at 1..n; entry 0 is 0.
  static std::vector<int> getItemDrawList(const GameTables& tables, int level);

  // The parsing steps, one per layout of text.
  // A grid of kinds 1..30 by ranks 0..60; the first empty line ends it and
  // cells not given stay 0.
  static std::vector<std::vector<double>> parseGrid(const std::string& text);
  // Takes a quarter of each group's rank-0 cost off the three kinds of the
  // group that dungeon levels 2..10 bring (kinds 4..30).
  static void reduceStoneGroups(std::vector<std::vector<double>>& grid);
  // A stone cost already scaled by 0.9 → {0, bronze, silver, gold}.
  static std::array<int, 4> splitStones(int cost);
  // [level][kind 1..11] weights times 10.
  static std::vector<std::vector<double>> parseWeights(const std::string& text);
  // One entry per code point, from index 1.
  static std::vector<std::string> splitCharacters(const std::string& text);
  // The lines before the first empty line, from index 1.
  static std::vector<std::string> splitLines(const std::string& text);

 private:
  std::vector<std::vector<int>> readIntGrid(const char* fieldName);
  std::vector<std::vector<std::array<int, 4>>> readStoneGrid(const char* fieldName);

  GameTables& main;
  FieldReader readField;
};
