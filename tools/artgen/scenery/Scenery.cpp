#include "Scenery.h"

#include <string>
#include <vector>

#include "CastlePainter.h"
#include "ContactSheet.h"
#include "DungeonPainter.h"
#include "LevelLooks.h"
#include "TemplateBook.h"

namespace fs = std::filesystem;
using namespace scenery;

namespace {

std::string numbered(const std::string& head, int n, const std::string& tail = "") {
  return head + std::to_string(n) + tail;
}

void writeDungeon(const DungeonPainter& d, const fs::path& out) {
  for (int level = 1; level <= LevelLooks::kLevels; ++level) {
    d.grounds(level).save(out / (numbered("S", level, "-1") + ".png"));
    d.floor(level).save(out / (numbered("S", level, "-2") + ".png"));
    d.levelMark(level).save(out / (numbered("LevelMark", level) + ".png"));
  }
  d.cover().save(out / "FloorCover.png");
}

void writeCastles(const fs::path& out) {
  for (int rank = 1; rank <= CastlePainter::kRanks; ++rank) {
    CastlePainter::picture(rank).save(out / (numbered("Castle", rank) + ".png"));
    CastlePainter::backdrop(rank).save(out / (numbered("CastleBg", rank) + ".png"));
  }
}

void addAll(ContactSheet& sheet, const fs::path& out, const std::vector<std::string>& names) {
  for (const std::string& n : names) sheet.add(out / (n + ".png"), n);
}

}  // namespace

void writeScenery(const fs::path& recipeDir, const fs::path& outDir) {
  const fs::path recipes = recipeDir / "scenery";
  const TemplateBook book = TemplateBook::load(recipes / "templates.txt");
  const LevelLooks looks = LevelLooks::load(recipes / "levels.txt");
  fs::create_directories(outDir);
  writeDungeon(DungeonPainter(looks, book), outDir);
  writeCastles(outDir);
}

void writeSceneryContactSheets(const fs::path& outDir, const fs::path& contactDir) {
  fs::create_directories(contactDir);

  ContactSheet dungeon("scenery: dungeon levels 1-10 (grounds, floor, mark) and floor cover", 0.5,
                       1400);
  for (int level = 1; level <= LevelLooks::kLevels; ++level) {
    // grounds over three stacked floors, as the floor column shows them
    addAll(dungeon, outDir,
           {numbered("S", level, "-1"), numbered("S", level, "-2"), numbered("LevelMark", level)});
    dungeon.breakRow();
  }
  addAll(dungeon, outDir, {"FloorCover"});
  dungeon.save(contactDir / "scenery-dungeon.png");

  ContactSheet castle("scenery: castle ranks 1-10 (castle alone, castle screen backdrop)", 0.5,
                      1400);
  for (int rank = 1; rank <= CastlePainter::kRanks; ++rank)
    addAll(castle, outDir, {numbered("Castle", rank)});
  castle.breakRow();
  for (int rank = 1; rank <= CastlePainter::kRanks; ++rank)
    addAll(castle, outDir, {numbered("CastleBg", rank)});
  castle.save(contactDir / "scenery-castle.png");
}
