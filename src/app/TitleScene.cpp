/*
 * Shows the title layout and turns a press on it into the next step: the opening while the save's
 * op value is 0, otherwise another scene. Presses are heard only between _start() and _remove().
 */
#include "app/TitleScene.h"

#include "app/Main.h"
#include "app/OP.h"
#include "platform/input/TouchInput.h"
#include "state/SaveKeys.h"

TitleScene::TitleScene(int sceneNo, Main& main) : Scene(sceneNo, main) {
  name = "titleScene";
  layout_ = addChild(main.library().create("TitleScene"));
  layout_->name = "layout";
  // The prompt asks for a touch on a touch screen and for a click where the
  // pointer is a mouse.
  platform::requireChild<platform::Clip>(*layout_, "press_txt")
      ->gotoAndStop(main.stage().device().touchScreen ? 1 : 2);
  main.setMainSound(0);
}

TitleScene::~TitleScene() = default;

std::vector<platform::RequiredChild> TitleScene::requiredChildren() {
  return {platform::RequiredChild::of<platform::Clip>("press_txt")};
}

void TitleScene::_start() {
  main.setMainSound(3);
  if (handlers_.empty()) handlers_.onPress(*layout_, [this] { onPress(); });
  layout_->focusRole = platform::FocusRole::Default;
}

void TitleScene::_remove() {
  handlers_.clear();
  if (op) op->_remove();
}

void TitleScene::onPress() {
  // Nothing in this class resets op, so once the opening exists, further presses here do nothing.
  if (op) return;
  if (main.state().save().getInt(SaveKeys::op) == 0) {
    op = addChild(std::make_unique<OP>(main));
    op->name = "op";
    op->_start();
    return;
  }
  // With bokenStat 1 and selectStageNo 3 this calls toBoken(3, false); any other bokenStat leads
  // to toGame(false).
  if (main.state().save().getInt(SaveKeys::bokenStat) == 1) {
    main.toBoken(int(main.state().save().getInt(SaveKeys::selectStageNo)), false);
  } else {
    main.toGame(false);
  }
}
