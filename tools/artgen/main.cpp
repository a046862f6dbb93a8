// artgen: draws every picture of the game from the recipes in assets/art.
//   artgen <recipe dir> <picture dir> [--contact <contact dir>]
//   artgen <recipe dir> --icons <icon theme dir>
#include "ContactSheet.h"
#include "Palette.h"
#include "Recipe.h"
#include "SpriteComposer.h"

#if defined(ARTGEN_HAS_SCENERY) || defined(ARTGEN_HAS_SCENERY_SHEETS)
#include "scenery/Scenery.h"
#endif
#ifdef ARTGEN_HAS_SCENERY
#include "scenery/Colours.h"
#include "scenery/IconPainter.h"
#endif

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

// Returns 0 on success, 1 when an exception stops the work and 2 for a wrong command line.
int main(int argc, char** argv) {
#ifdef ARTGEN_HAS_SCENERY
  // Tested before the general check because an argc of 4 fits neither form accepted there. Built
  // without the flag, --icons ends in the usage message.
  if (argc == 4 && std::string(argv[2]) == "--icons") {
    try {
      // The painter is not handed a palette in the call below, so it has to be set first.
      scenery::usePalette(artgen::Palette::load(std::filesystem::path(argv[1]) / "palette.txt"));
      scenery::IconPainter::writeAll(argv[3], "zemo");
    } catch (const std::exception& e) {
      std::fprintf(stderr, "artgen: %s\n", e.what());
      return 1;
    }
    return 0;
  }
#endif
  if (argc != 3 && !(argc == 5 && std::string(argv[3]) == "--contact")) {
    std::fprintf(stderr, "usage: artgen <recipe dir> <picture dir> [--contact <contact dir>]\n");
    return 2;
  }
  const std::filesystem::path recipeDir = argv[1], outDir = argv[2];
  try {
    artgen::Palette palette = artgen::Palette::load(recipeDir / "palette.txt");
    artgen::Recipe recipe = artgen::Recipe::load(recipeDir);
    // The composer keeps references to palette and recipe, so they are declared first and outlive
    // it.
    artgen::SpriteComposer composer(recipe, palette);
    composer.writeAll(outDir);
#ifdef ARTGEN_HAS_SCENERY
    writeScenery(palette, recipeDir, outDir);
#endif
    if (argc == 5) {
      const std::filesystem::path contactDir = argv[4];
      // Runs after the pictures are written, since it is given their folder and not the composer.
      artgen::writeSpriteContactSheets(outDir, contactDir);
#ifdef ARTGEN_HAS_SCENERY_SHEETS
      writeSceneryContactSheets(outDir, contactDir);
#endif
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "artgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
