#include "app/OP.h"

#include "app/Main.h"
#include "platform/input/TouchInput.h"

const std::vector<int>& OP::tapStops() {
  static const std::vector<int> stops = [] {
    std::vector<int> s{56};
    for (int f = 120; f <= 136; ++f) s.push_back(f);
    for (int f = 173; f <= 176; ++f) s.push_back(f);
    for (int f = 421; f <= 423; ++f) s.push_back(f);
    for (int f = 474; f <= 476; ++f) s.push_back(f);
    return s;
  }();
  return stops;
}

OP::OP(Main& main) : main(main) {
  // The layout's children become the holder's own, so `_in` and `skip_btn`
  // sit directly under it.
  auto layout = main.library().create("OP");
  while (layout->numChildren() > 0) addChildAt(layout->removeChildAt(0), numChildren());
  _in = childAs<platform::Clip>("_in");
  skip_btn = childAs<platform::Clip>("skip_btn");
  // Made hidden and stopped.
  visible = false;
  x = platform::kParkX;
  _in->stop();
  for (int f : tapStops()) {
    _in->addFrameScript(f, [this] {
      _in->stop();
      waiting_ = true;
      this->main.sound.hanasuSound.play();
    });
  }
  _in->addFrameScript(kLastFrame, [this] {
    _in->stop();
    _end();
  });
  pressKey_ = platform::button::onPress(*this, [this] { onPress(); });
}

OP::~OP() = default;

void OP::_start() {
  visible = true;
  x = 320;
  y = 480;
  waiting_ = false;
  _in->gotoAndPlay(1);
  skip_btn->visible = main.so->getInt("op") == 1;
  if (!skipKey_) {
    skipKey_ = platform::button::onPress(*skip_btn, [this] {
      main.sound.clickSound.play();
      _end();
    });
  }
  main.setMainSound(1);
}

void OP::onPress() {
  if (!waiting_) return;
  waiting_ = false;
  _in->gotoAndPlay(_in->currentFrame() + 1);
}

void OP::_end() {
  _in->stop();
  waiting_ = false;
  if (main.so->getInt("op") == 0) {
    main.so->set("op", 1);
    main.so->flush();
  }
  if (main.titleScene) {
    main.toGame(false);
  } else {
    visible = false;
    x = platform::kParkX;
  }
}

void OP::_remove() {
  if (skipKey_) {
    skip_btn->removeTouchListener(skipKey_);
    skipKey_ = 0;
  }
}
