#include "app/TitleScene.h"

#include "app/Main.h"
#include "app/OP.h"
#include "platform/input/TouchInput.h"
#include "state/SaveKeys.h"

TitleScene::TitleScene(int sceneNo, Main& main) : Scene(sceneNo, main) {
  name = "titleScene";
  layout_ = addChild(main.library().create("TitleScene"));
  layout_->name = "layout";
  main.setMainSound(0);
}

TitleScene::~TitleScene() = default;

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
  if (op) return;
  if (main.state().save().getInt(SaveKeys::op) == 0) {
    op = addChild(std::make_unique<OP>(main));
    op->name = "op";
    op->_start();
    return;
  }
  if (main.state().save().getInt(SaveKeys::bokenStat) == 1) {
    main.toBoken(int(main.state().save().getInt(SaveKeys::selectStageNo)), false);
  } else {
    main.toGame(false);
  }
}
