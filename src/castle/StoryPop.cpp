/*
 * Plays a castle rank's story as a small state machine driven by the page-turn clip. _open() sets
 * stat to 1 and plays the opening turn; a tap restarts the clip, whose onChange callback swaps the
 * content while the page is covered and whose onEnd callback finishes. stat runs 1, 2, 3 and back
 * to 0 when the popup is parked.
 */
#include "castle/StoryPop.h"

#include "app/Main.h"
#include "platform/display/Msg.h"
#include "platform/display/TextField.h"
#include "ui/Binding.h"
#include "ui/StagePlacement.h"
#include "ui/StoryPageTurn.h"

std::vector<platform::RequiredChild> StoryPop::requiredChildren() const {
  using platform::RequiredChild;
  return {RequiredChild::of<platform::TextField>("title"), RequiredChild::of("dummy"),
          RequiredChild::of("haikei"), RequiredChild::of<StoryPageTurn>("loding"),
          RequiredChild::of<platform::Clip>("words")};
}

void StoryPop::ready() {
  StagePlacement::park(*this);
  loding = bind::need<StoryPageTurn>(*this, "loding");
  loding->stop();
  loding->visible = false;
  haikei_ = bind::need(*this, "haikei");
  words_ = bind::need<platform::Clip>(*this, "words");
  auto* dummy = bind::need(*this, "dummy");
  dummy->visible = false;
  auto layer = [this, dummy] {
    auto* pic = static_cast<platform::Picture*>(addChild(std::make_unique<platform::Picture>()));
    pic->x = dummy->x;
    pic->y = dummy->y;
    return pic;
  };
  // The popup owns both pictures through addChild(), and the members merely point to them. Both
  // sit at the position of the hidden dummy, and the turning sheet is then raised above them.
  bitmap1 = layer();
  bitmap2 = layer();
  bringToTop(loding);
}

void StoryPop::_ini(Main& m, CastleHost& host) {
  CastlePop::_ini(m, host);
  loding->onChange = [this] { _change(); };
  loding->onEnd = [this] { _end(); };
  wire(*this, [this] { _tap(); });
  // Return turns the story's page as a tap anywhere does.
  focusRole = platform::FocusRole::Default;
}

void StoryPop::_remove() {
  CastlePop::_remove();
  bitmap1->setImage(nullptr);
  bitmap2->setImage(nullptr);
}

void StoryPop::showPicture(platform::Picture& layer, int page) {
  const std::string name = "Shiro" + std::to_string(shiroRank) + "-" + std::to_string(page);
  // A missing image clears the layer, so no picture from another page or rank stays behind.
  layer.setImage(main->library().hasImage(name) ? main->library().image(name) : nullptr);
}

void StoryPop::showWords(int page) {
  // Each rank has two frames, starting at rank 2: rank 2 uses 1 and 2, rank 3 uses 3 and 4, and
  // rank 10 page 2 is (10 - 2) * 2 + 2 = 18.
  words_->gotoAndStop((shiroRank - 2) * 2 + page);
  words_->visible = true;
}

void StoryPop::_open(int rank) {
  // Rank 1 is where the castle starts: there is no story to tell.
  if (rank < 2 || rank > Limits::maxShiroRank) return;
  shiroRank = rank;
  bitmap1->setImage(nullptr);
  // The previous story ended with the blank page raised over the pictures, so it goes back to the
  // bottom.
  setChildIndex(haikei_, 0);
  showPicture(*bitmap1, 1);
  bitmap1->visible = true;
  bitmap2->visible = false;
  showWords(1);
  stat = 1;
  bind::need<platform::TextField>(*this, "title")
      ->setText(platform::Msg("城ランク{1z}になりました").arg(rank));
  showAtCentre();
  loding->visible = true;
  // Starts just past the covering frame, so only the uncovering half plays and _change() does not
  // advance the story.
  loding->gotoAndPlay(15);
}

void StoryPop::_tap() {
  // Taps count only when the sheet has come to rest, and not once the closing turn has begun.
  if (loding->currentFrame() != StoryPageTurn::kEndFrame || stat == 3) return;
  // Picture 2 is loaded on the first tap, before the sheet uncovers it. On the second tap bitmap1
  // is already hidden and nothing is loaded.
  if (bitmap1->visible) showPicture(*bitmap2, 2);
  loding->visible = true;
  loding->gotoAndPlay(1);
}

void StoryPop::_change() {
  if (stat == 1) {
    bitmap1->visible = false;
    bitmap2->visible = true;
    showWords(2);
    stat = 2;
  } else if (stat == 2) {
    bitmap1->setImage(nullptr);
    bitmap2->setImage(nullptr);
    bitmap1->visible = false;
    bitmap2->visible = false;
    words_->visible = false;
    // The blank page comes over the pictures, under the turning sheet.
    setChildIndex(haikei_, numChildren() - 1);
    bringToTop(loding);
    stat = 3;
  }
}

void StoryPop::_end() {
  // The end of the opening turn and of the turn to picture 2 also arrive here, with stat 1 or 2,
  // and must leave the story open.
  if (stat != 3) return;
  loding->stop();
  StagePlacement::park(*this);
  stat = 0;
  if (castle->strengthenedNoticeUp()) main->sound().kyokaOKSound.play();
}
