/*
 * Plays the ending on StoryPlayer's timeline and closes it with a press after the last frame.
 * _start clears atEnd_, hides the button and begins playback. The script on frame 838 stops the
 * clip, shows the button and sets atEnd_, and from then on pressedElsewhere turns a press into
 * _end.
 */
#include "app/ED.h"

#include "app/Main.h"
#include "state/SaveKeys.h"

const std::vector<int>& ED::tapStops() {
  static const std::vector<int> stops = {83,  118, 133, 253, 254, 287, 288, 289,
                                         290, 291, 332, 333, 334, 335, 336};
  return stops;
}

std::vector<platform::RequiredChild> ED::requiredChildren() {
  auto r = StoryPlayer::requiredChildren();
  r.push_back(platform::RequiredChild::of("_in.end_btn"));
  return r;
}

ED::ED(Main& main) : StoryPlayer(main, "ED", tapStops()) {
  end_btn = platform::requireChild(*_in, "end_btn");
  end_btn->visible = false;
  _in->addFrameScript(47, [this] { this->main.sound().e4Sound.play(); });
  _in->addFrameScript(95, [this] { this->main.sound().e3Sound.play(); });
  _in->addFrameScript(129, [this] { this->main.sound().e2Sound.play(); });
  _in->addFrameScript(144, [this] { this->main.sound().e2Sound.play(); });
  _in->addFrameScript(349, [this] { this->main.sound().hanasuSound.play(); });
  _in->addFrameScript(kLastFrame, [this] {
    _in->stop();
    end_btn->visible = true;
    atEnd_ = true;
  });
}

void ED::_start() {
  atEnd_ = false;
  end_btn->visible = false;
  begin(SaveKeys::ed);
}

bool ED::pressedElsewhere() {
  if (!atEnd_) return false;
  _end();
  return true;
}

void ED::_end() {
  atEnd_ = false;
  // Written with the flush below when the ending is new, else with the next one.
  main.state().save().set(SaveKeys::clearPopDisp, 0);
  finishTimeline(SaveKeys::ed);
  main.setMainSound(1);
  _remove();
  // Comes last because the opener takes this screen down from the callback, so nothing here may
  // touch the object afterwards.
  if (onEnd) onEnd();
}
