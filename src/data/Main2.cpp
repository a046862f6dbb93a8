/*
 * Reads nine text fields and turns them into the tables of a `GameTables`. `setMsgMasta` drives
 * the work: each field comes through `readField`, is cut at its separators by one of the parsing
 * steps, and lands in its table from index 1. Stone costs pass through three more steps in a fixed
 * order: group reduction, scaling by 0.9, then division into stones. Unreadable numbers count as 0
 * and short tables are filled up, while a missing file or a negative stone cost throws.
 */
#include "data/Main2.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <utility>

#include "data/Pro.h"
#include "platform/library/AssetError.h"
#include "platform/log/Log.h"

const std::array<const char*, 9> Main2::kFieldNames = {
    "soubi_tuyosa_txt", "soubi_money_txt", "soubi_kouseki_txt", "shutugen", "alpha_txt",
    "alpha_txt2",       "stage_name_txt",  "soubiName_txt",     "soubiMsg"};

namespace {

// Gives one part more than there are separators, so empty text yields a single empty part and a
// trailing separator an empty last one.
std::vector<std::string> split(const std::string& text, char sep) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(sep, start);
    if (end == std::string::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
}

// The cell's number; anything that is not a number counts as 0.
double cellNumber(const std::string& cell) {
  const std::size_t first = cell.find_first_not_of(" \t");
  if (first == std::string::npos) return 0;
  const std::size_t last = cell.find_last_not_of(" \t");
  const std::string trimmed = cell.substr(first, last - first + 1);
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(trimmed.c_str(), &end);
  // The whole cell has to be used up: `12` counts as 12 but `12g` as 0, as do overflow, `inf` and
  // `nan`.
  if (end != trimmed.c_str() + trimmed.size() || errno == ERANGE || !std::isfinite(value)) {
    return 0;
  }
  return value;
}

// Truncated towards zero, kept inside the range an int can hold.
int truncToInt(double value) {
  // The clamp comes first because casting a double outside int's range is undefined.
  return static_cast<int>(std::trunc(std::clamp(value, -1e9, 1e9)));
}

// Byte length of the UTF-8 sequence starting with `lead`; 1 for a stray byte.
std::size_t sequenceLength(unsigned char lead) {
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
  if (lead >= 0xC2) return 2;
  return 1;
}

void padTo(std::vector<std::string>& list, std::size_t entries, const char* fieldName) {
  // Index 0 is a blank entry, so a full list has `entries + 1` elements and the warning reports
  // one less than the size. Longer lists are kept whole.
  if (list.size() < entries + 1) {
    platform::logWarn("master table ", fieldName, ": ", list.size() - 1, " entries, expected ",
                      entries);
    list.resize(entries + 1);
  }
}

}  // namespace

Main2::Main2(GameTables& main, FieldReader readField)
    : main(main), readField(std::move(readField)) {}

void Main2::setMsgMasta() {
  main.soubiHPArray = readIntGrid("soubi_tuyosa_txt");
  main.soubiMoneyArray = readIntGrid("soubi_money_txt");
  main.soubiIshiArray = readStoneGrid("soubi_kouseki_txt");
  main.shutugenItemArray = parseWeights(readField("shutugen"));

  main.alphaArray = splitCharacters(readField("alpha_txt"));
  padTo(main.alphaArray, Limits::murabitoMax, "alpha_txt");
  main.alphaArray2 = splitCharacters(readField("alpha_txt2"));
  padTo(main.alphaArray2, Limits::murabitoMax, "alpha_txt2");
  main.stageNameArray = splitLines(readField("stage_name_txt"));
  padTo(main.stageNameArray, Limits::zemoMax, "stage_name_txt");
  main.soubiNameArray = splitLines(readField("soubiName_txt"));
  padTo(main.soubiNameArray, Limits::soubiMax, "soubiName_txt");
  main.soubiMsgArray = splitLines(readField("soubiMsg"));
  padTo(main.soubiMsgArray, Limits::soubiMax, "soubiMsg");
}

std::vector<std::vector<int>> Main2::readIntGrid(const char* fieldName) {
  const std::vector<std::vector<double>> grid = parseGrid(readField(fieldName));
  std::vector<std::vector<int>> table(grid.size());
  for (std::size_t kind = 0; kind < grid.size(); ++kind) {
    for (double value : grid[kind]) table[kind].push_back(truncToInt(value));
  }
  return table;
}

std::vector<std::vector<std::array<int, 4>>> Main2::readStoneGrid(const char* fieldName) {
  std::vector<std::vector<double>> grid = parseGrid(readField(fieldName));
  reduceStoneGroups(grid);
  std::vector<std::vector<std::array<int, 4>>> table(
      Limits::soubiMax + 1,
      std::vector<std::array<int, 4>>(Limits::rankMax + 1, std::array<int, 4>{}));
  for (int kind = 1; kind <= Limits::soubiMax; ++kind) {
    for (int rank = 0; rank <= Limits::rankMax; ++rank) {
      // A reduced cost of 75 becomes 67.5 and is cut to 67. A cell left out of the text counts as
      // 0, so where its group's reduction is 2 or more it turns negative and is rejected below.
      const int cost = truncToInt(grid[kind][rank] * 0.9);
      // A negative cost would pay the player for ranking up: the typed table is broken.
      if (cost < 0) {
        throw platform::AssetError(fieldName,
                                   "kind " + std::to_string(kind) + " rank " + std::to_string(rank),
                                   "stone cost below 0 after the group reduction");
      }
      table[kind][rank] = splitStones(cost);
    }
  }
  return table;
}

std::vector<std::vector<double>> Main2::parseGrid(const std::string& text) {
  std::vector<std::vector<double>> grid(Limits::soubiMax + 1,
                                        std::vector<double>(Limits::rankMax + 1, 0));
  const std::vector<std::string> lines = split(text, '\r');
  for (std::size_t r = 0; r < lines.size() && !lines[r].empty(); ++r) {
    if (r > static_cast<std::size_t>(Limits::rankMax)) {
      platform::logWarn("master grid: lines after rank ", Limits::rankMax, " ignored");
      break;
    }
    const std::vector<std::string> cells = split(lines[r], '@');
    for (std::size_t c = 0; c < cells.size() && c < static_cast<std::size_t>(Limits::soubiMax);
         ++c) {
      // The text runs by rank and the table by kind: the first line is rank 0, and its first cell
      // goes to `grid[1][0]`. Cells after the thirtieth are dropped without a warning.
      grid[c + 1][r] = cellNumber(cells[c]);
    }
  }
  return grid;
}

void Main2::reduceStoneGroups(std::vector<std::vector<double>>& grid) {
  // The groups are kinds 4 to 6, 7 to 9 and so on up to 28 to 30; the first kind of each sets the
  // amount for all three.
  for (int g = 4; g <= Limits::soubiMax - 2; g += 3) {
    for (int r = 0; r <= Limits::rankMax; ++r) {
      // Worked out again at every rank from the rank-0 entry, which rank 0 has already reduced.
      const double a = std::trunc(grid[g][0] / 4);
      // With 100 typed at rank 0 of the first kind, `a` is 25 there and leaves 75, so at each
      // later rank it is 18.
      grid[g][r] -= a;
      grid[g + 1][r] -= a;
      grid[g + 2][r] -= a;
    }
  }
}

std::array<int, 4> Main2::splitStones(int cost) {
  // A cost of 600 gives 5 gold and leaves 100, which gives 4 silver and leaves 20 bronze. With
  // gold worth 100 and silver 20, the stones add up to the cost again, and dividing by the larger
  // 120 and 21 keeps the bronze from going below 0.
  int bronze = cost, silver = 0, gold = 0;
  // A gold stone stands for 100 bronze but is counted per 120, a silver for 20 per 21.
  if (bronze > 500) {
    gold = bronze / 120;
    bronze -= 100 * gold;
  }
  if (bronze > 50) {
    silver = bronze / 21;
    bronze -= 20 * silver;
  }
  return {0, bronze, silver, gold};
}

std::vector<std::vector<double>> Main2::parseWeights(const std::string& text) {
  std::vector<std::vector<double>> rows(1, std::vector<double>(Limits::itemKinds + 1, 0));
  for (const std::string& line : split(text, '\r')) {
    // The row is added before the test, so the empty line that ends the text still leaves a row of
    // zeros.
    rows.emplace_back(Limits::itemKinds + 1, 0);
    if (line.empty()) break;
    const std::vector<std::string> cells = split(line, '@');
    // Unlike in `parseGrid`, an empty cell ends the line, and the kinds after it keep weight 0. A
    // typed 1.5 is stored as 15.
    for (std::size_t c = 0; c < cells.size() && !cells[c].empty(); ++c) {
      if (c >= static_cast<std::size_t>(Limits::itemKinds)) {
        platform::logWarn("master table shutugen: cells after item kind ", Limits::itemKinds,
                          " ignored");
        break;
      }
      rows.back()[c + 1] = cellNumber(cells[c]) * 10;
    }
  }
  if (rows.size() < static_cast<std::size_t>(Limits::zemoMax + 1)) {
    rows.resize(Limits::zemoMax + 1, std::vector<double>(Limits::itemKinds + 1, 0));
  }
  return rows;
}

std::vector<std::string> Main2::splitCharacters(const std::string& text) {
  std::vector<std::string> letters(1);
  for (std::size_t i = 0; i < text.size();) {
    std::size_t length = sequenceLength(static_cast<unsigned char>(text[i]));
    // A sequence cut short by the end of the text, or by a byte that does not continue it, is
    // taken as a single byte. This test also keeps the loop below from reading past the end.
    if (i + length > text.size()) length = 1;
    for (std::size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) length = 1;
    }
    letters.push_back(text.substr(i, length));
    i += length;
  }
  return letters;
}

std::vector<std::string> Main2::splitLines(const std::string& text) {
  std::vector<std::string> entries(1);
  for (const std::string& line : split(text, '\r')) {
    if (line.empty()) break;
    entries.push_back(line);
  }
  return entries;
}

std::vector<int> Main2::getItemDrawList(const GameTables& tables, int level) {
  std::vector<int> list(1, 0);
  if (level < 0 || level >= static_cast<int>(tables.shutugenItemArray.size())) return list;
  const std::vector<double>& weights = tables.shutugenItemArray[level];
  for (int kind = 1; kind <= Limits::itemKinds && kind < static_cast<int>(weights.size()); ++kind) {
    // A weight of 2.5 gives two entries and one below 1 gives none. An even pick from entries 1 to
    // n then favours each kind by its count.
    const double count = std::floor(weights[kind]);
    for (int n = 0; n < count; ++n) list.push_back(kind);
  }
  return list;
}

Main2::FieldReader Main2::readMasterFiles(const std::filesystem::path& dir) {
  // `dir` is captured by value because the reader outlives this call. A file is opened only when
  // its field is asked for, so a missing one throws then.
  return [dir](const std::string& fieldName) {
    const std::filesystem::path path = dir / (fieldName + ".txt");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw platform::AssetError(path.string(), fieldName, "master table file missing");
    std::ostringstream raw;
    raw << in.rdbuf();
    std::string text = raw.str();
    // A byte order mark left in place would make the first cell of a grid unreadable, and so 0.
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    std::string field;
    field.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
      field.push_back(text[i] == '\n' ? '\r' : text[i]);
    }
    // The file's last line break ends its last line; a text field has none.
    if (!field.empty() && field.back() == '\r') field.pop_back();
    return field;
  };
}

GameTables Main2::loadTables(const std::filesystem::path& dir) {
  GameTables t = Pro::formulaTables();
  // `reader` writes into `t` by reference. The tables that `setMsgMasta` does not fill, such as
  // the monsters' and villagers' HP, stay as `formulaTables` made them.
  Main2 reader(t, readMasterFiles(dir));
  reader.setMsgMasta();
  return t;
}
