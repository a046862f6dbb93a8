#include "app/StoryPlayer.h"

#include "app/Main.h"
#include "platform/input/TouchInput.h"

StoryPlayer::StoryPlayer(Main& main, const std::string& symbol, const std::vector<int>& tapStops)
    : main(main) {
  // The layout's children become the holder's own, so `_in` and `skip_btn`
  // sit directly under it.
  auto layout = main.library().create(symbol);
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
      this->main.sound.hanasuSound.play();
    });
  }
  platform::button::onPress(*this, [this] { onPress(); });
}

StoryPlayer::~StoryPlayer() = default;

std::vector<platform::RequiredChild> StoryPlayer::requiredChildren() {
  return {platform::RequiredChild::of<platform::Clip>("_in"),
          platform::RequiredChild::of<platform::Clip>("skip_btn")};
}

void StoryPlayer::begin(const char* seenKey) {
  visible = true;
  x = 320;
  y = 480;
  waiting_ = false;
  _in->gotoAndPlay(1);
  skip_btn->visible = main.so->getInt(seenKey) == 1;
  if (!skipKey_) {
    skipKey_ = platform::button::onPress(*skip_btn, [this] {
      main.sound.clickSound.play();
      _end();
    });
  }
  main.setMainSound(1);
}

void StoryPlayer::onPress() {
  if (pressedElsewhere() || !waiting_) return;
  waiting_ = false;
  _in->gotoAndPlay(_in->currentFrame() + 1);
}

void StoryPlayer::finishTimeline(const char* seenKey) {
  _in->stop();
  waiting_ = false;
  if (main.so->getInt(seenKey) == 0) {
    main.so->set(seenKey, 1);
    main.so->flush();
  }
}

void StoryPlayer::hide() {
  visible = false;
  x = platform::kParkX;
}

void StoryPlayer::_remove() {
  if (skipKey_) {
    skip_btn->removeTouchListener(skipKey_);
    skipKey_ = 0;
  }
}
