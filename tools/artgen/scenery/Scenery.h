#pragma once

#include <filesystem>

#include "Palette.h"

// Scenery, castle, story pictures and the UI kit: backdrops and panels that are
// painted with cairo on a coarse pixel grid and scaled up nearest-neighbour so
// they share the look of the sprites.

// Writes every scenery picture as <outDir>/<Name>.png in the colours of the
// shared palette. Pixel templates and colour recipes are read from
// <recipeDir>/scenery/.
void writeScenery(const artgen::Palette& palette, const std::filesystem::path& recipeDir,
                  const std::filesystem::path& outDir);

// Writes contact sheets of the scenery families (dungeon, castle, story, UI kit)
// into contactDir, reading the pictures writeScenery put in outDir.
void writeSceneryContactSheets(const std::filesystem::path& outDir,
                               const std::filesystem::path& contactDir);
