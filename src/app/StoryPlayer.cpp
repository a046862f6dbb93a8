/*
 * Plays a story timeline that pauses itself: frame scripts stop `_in` at each tap stop and set
 * waiting_, and a press clears the flag and resumes play. The constructor leaves the holder
 * parked, so begin() must run to show it and hook the skip button.
 */
#include "app/StoryPlayer.h"

#include "app/Main.h"
#include "ui/StagePlacement.h"

StoryPlayer::StoryPlayer(Main& main, const std::string& symbol, const std::vector<int>& tapStops)
    : main(main) {
  // The layout's children become the holder's own, so `_in` and `skip_btn`
  // sit directly under it.
  auto layout = main.library().create(symbol);
  // Moving child 0 to the end of the holder each time keeps the layout's stacking order.
  layoutSource_ = platform::SymbolSource::of(*layout);
  while (layout->numChildren() > 0) addChildAt(layout->removeChildAt(0), numChildren());
  _in = platform::requireChild<platform::Clip>(*this, "_in", layoutSource_);
  skip_btn = platform::requireChild<platform::Clip>(*this, "skip_btn", layoutSource_);
  hide();
  _in->stop();
  for (int f : tapStops) {
    _in->addFrameScript(f, [this] {
      _in->stop();
      waiting_ = true;
      this->main.sound().hanasuSound.play();
    });
  }
  pressHandlers_.onPress(*this, [this] { onPress(); });
  // Return turns the page; skipping stays a deliberate choice.
  focusRole = platform::FocusRole::Default;
}

StoryPlayer::~StoryPlayer() = default;

std::vector<platform::RequiredChild> StoryPlayer::requiredChildren() {
  return {platform::RequiredChild::of<platform::Clip>("_in"),
          platform::RequiredChild::of<platform::Clip>("skip_btn")};
}

void StoryPlayer::begin(const char* seenKey) {
  StagePlacement::showAtCentre(*this);
  waiting_ = false;
  _in->gotoAndPlay(1);
  skip_btn->visible = main.state().save().getInt(seenKey) == 1;
  // A repeated begin() without _remove() keeps the one handler, so a skip press doesn't call
  // _end() twice.
  if (skipHandlers_.empty()) {
    skipHandlers_.onPress(*skip_btn, [this] {
      main.sound().clickSound.play();
      _end();
    });
  }
  main.setMainSound(1);
}

void StoryPlayer::onPress() {
  // The override is asked first, even at a tap stop; its true leaves the story waiting.
  if (pressedElsewhere() || !waiting_) return;
  waiting_ = false;
  // A stop at frame 40 resumes from 41.
  _in->gotoAndPlay(_in->currentFrame() + 1);
}

void StoryPlayer::finishTimeline(const char* seenKey) {
  _in->stop();
  waiting_ = false;
  main.state().save().set(seenKey, 1);
}

void StoryPlayer::hide() {
  StagePlacement::park(*this);
}

void StoryPlayer::_remove() {
  skipHandlers_.clear();
}
