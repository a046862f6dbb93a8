// soundgen: turns the text recipes under assets/sound/ into Ogg Vorbis files.
//   soundgen OUT_DIR RECIPE...
// A .song recipe is music, a .sfx recipe an effect; each RECIPE becomes
// OUT_DIR/<recipe name>.ogg. Output depends only on the recipe text.

#include <cstdint>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "EffectParser.h"
#include "EffectRenderer.h"
#include "RecipeText.h"
#include "SongParser.h"
#include "SongRenderer.h"
#include "VorbisWriter.h"

namespace {

std::uint32_t nameHash(const std::string& name) {
  std::uint32_t h = 2166136261u;
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  return h;
}

std::vector<float> renderRecipe(const std::filesystem::path& path, std::uint32_t seed) {
  RecipeText text(path);
  if (path.extension() == ".song") {
    Song song = SongParser(text, seed).parse();
    return SongRenderer(song).render();
  }
  if (path.extension() == ".sfx") {
    Effect effect = EffectParser(text).parse();
    return EffectRenderer(effect, seed).render();
  }
  throw RecipeText::Error(path.string() + ": recipes end in .song or .sfx");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: soundgen OUT_DIR RECIPE...\n";
    return 2;
  }
  std::filesystem::path outDir = argv[1];
  // Modest quality keeps the build tree small; chip voices survive it well.
  VorbisWriter writer(0.1f);
  try {
    std::filesystem::create_directories(outDir);
    for (int i = 2; i < argc; ++i) {
      std::filesystem::path recipe = argv[i];
      std::string name = recipe.stem().string();
      std::vector<float> samples = renderRecipe(recipe, nameHash(name));
      writer.write(outDir / (name + ".ogg"), samples, nameHash(name));
    }
  } catch (const std::exception& e) {
    std::cerr << "soundgen: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
