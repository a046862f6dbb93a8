#include "app/ED.h"

#include "app/Main.h"
#include "castle/GameScene.h"
#include "platform/input/TouchInput.h"

const std::vector<int>& ED::tapStops() {
  static const std::vector<int> stops = {83,  118, 133, 253, 254, 287, 288, 289,
                                         290, 291, 332, 333, 334, 335, 336};
  return stops;
}

ED::ED(Main& main) : main(main) {
  // The layout's children become the holder's own, so `_in` and `skip_btn`
  // sit directly under it.
  auto layout = main.library().create("ED");
  while (layout->numChildren() > 0) addChildAt(layout->removeChildAt(0), numChildren());
  _in = childAs<platform::Clip>("_in");
  skip_btn = childAs<platform::Clip>("skip_btn");
  end_btn = _in->child("end_btn");
  visible = false;
  x = platform::kParkX;
  _in->stop();
  end_btn->visible = false;
  for (int f : tapStops()) {
    _in->addFrameScript(f, [this] {
      _in->stop();
      waiting_ = true;
      this->main.sound.hanasuSound.play();
    });
  }
  _in->addFrameScript(47, [this] { this->main.sound.e4Sound.play(); });
  _in->addFrameScript(95, [this] { this->main.sound.e3Sound.play(); });
  _in->addFrameScript(129, [this] { this->main.sound.e2Sound.play(); });
  _in->addFrameScript(144, [this] { this->main.sound.e2Sound.play(); });
  _in->addFrameScript(349, [this] { this->main.sound.hanasuSound.play(); });
  _in->addFrameScript(kLastFrame, [this] {
    _in->stop();
    end_btn->visible = true;
    atEnd_ = true;
  });
  pressKey_ = platform::button::onPress(*this, [this] { onPress(); });
}

ED::~ED() = default;

void ED::_start() {
  visible = true;
  x = 320;
  y = 480;
  waiting_ = false;
  atEnd_ = false;
  end_btn->visible = false;
  _in->gotoAndPlay(1);
  skip_btn->visible = main.so->getInt("ed") == 1;
  if (!skipKey_) {
    skipKey_ = platform::button::onPress(*skip_btn, [this] {
      main.sound.clickSound.play();
      _end();
    });
  }
  main.setMainSound(1);
}

void ED::onPress() {
  if (atEnd_) {
    _end();
    return;
  }
  if (!waiting_) return;
  waiting_ = false;
  _in->gotoAndPlay(_in->currentFrame() + 1);
}

void ED::_end() {
  _in->stop();
  waiting_ = false;
  atEnd_ = false;
  main.so->set("clearPopDisp", 0);
  if (main.so->getInt("ed") == 0) {
    main.so->set("ed", 1);
    main.so->flush();
  }
  main.setMainSound(1);
  _remove();
  if (main.gameScene) main.gameScene->ed_remove();
}

void ED::_remove() {
  if (skipKey_) {
    skip_btn->removeTouchListener(skipKey_);
    skipKey_ = 0;
  }
}
