#pragma once

#include <vector>

#include "castle/CastlePop.h"
#include "platform/display/Picture.h"

class StoryPageTurn;

// The story of a castle rank: its two pictures with a page turn between them.
// The opening half turn brings picture 1 with the title; a tap turns to
// picture 2; a second tap turns to the blank page and closes the story.
class StoryPop : public CastlePop {
 public:
  std::vector<platform::RequiredChild> requiredChildren() const;
  void _ini(Main& main, CastleHost& castle) override;
  // Ranks 2 to 10 have a story; the encyclopedia opens it at its detail's rank.
  void _open() override { _open(shiroRank); }
  void _open(int rank);
  void _remove() override;
  void _tap();
  // The page turn covers the page (frame 14) and ends (frame 28).
  void _change();
  void _end();

  int shiroRank = 2;
  // 1 first picture, 2 second picture, 3 finishing.
  int stat = 0;

  platform::Picture* bitmap1 = nullptr;
  platform::Picture* bitmap2 = nullptr;
  StoryPageTurn* loding = nullptr;

 protected:
  void ready() override;

 private:
  void showPicture(platform::Picture& layer, int page);
  void showWords(int page);

  platform::DisplayObject* haikei_ = nullptr;
  platform::Clip* words_ = nullptr;
};
