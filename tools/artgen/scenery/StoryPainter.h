#pragma once

#include "PixelCanvas.h"
#include "TemplateBook.h"

namespace scenery {

// Story pictures: the two pictures of each castle rank, the opening and
// ending pages, the title with its logo, the share picture and the loading doors.
class StoryPainter {
 public:
  explicit StoryPainter(const TemplateBook& book);

  // "Shiro<rank>-1", 560 x 320: the castle of the new rank being raised.
  PixelCanvas raising(int rank) const;
  // "Shiro<rank>-2", 560 x 320: the finished castle and its people celebrating.
  PixelCanvas celebration(int rank) const;
  // "StoryKing", "StoryVillage", "StoryDungeon", "StoryTreasure", "StoryPeace": 560 x 400.
  PixelCanvas throneRoom() const;
  PixelCanvas village() const;
  PixelCanvas dungeonMouth() const;
  PixelCanvas treasure() const;
  PixelCanvas peace() const;
  // "TitleBg", 640 x 960: dawn over the great castle; the upper part is open
  // sky for the logo.
  PixelCanvas title() const;
  // The game's name in each language: Japanese, or Latin letters for the
  // English pictures ("TitleLogo.en", "SNSBIT.en").
  enum class Name { kJapanese, kLatin };
  // "TitleLogo", 480 x 240: the game's name in thick golden strokes.
  PixelCanvas titleLogo(Name name = Name::kJapanese) const;
  // "SNSBIT", 400 x 400: the share picture, the great castle under the logo.
  PixelCanvas share(Name name = Name::kJapanese) const;
  // "LoadingDoorL" / "LoadingDoorR", 320 x 960: the halves of the castle
  // door that close over a scene change; "LoadingCover", 640 x 960, both shut.
  PixelCanvas doorHalf(bool right) const;
  PixelCanvas doorsShut() const;

 private:
  // The logo drawn with each stroke cell as a block of `stroke` cells, its
  // top-left corner at (x, y); returns its width in cells.
  int logo(PixelCanvas& c, int x, int y, int stroke, Name name) const;
  static int logoWidth(const TemplateBook& book, int stroke, Name name);

  const TemplateBook& book_;
};

}  // namespace scenery
