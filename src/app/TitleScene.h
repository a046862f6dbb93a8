#pragma once

#include <vector>
#include "app/Scene.h"

#include "platform/display/Clip.h"
#include "platform/library/RequiredChild.h"
#include "ui/HandlerSet.h"

class OP;

// The first scene of every launch: the title picture, taking a press
// anywhere. A first launch plays the opening; later ones go straight to the
// castle screen, or to the expedition screen while one is under way.
class TitleScene : public Scene {
 public:
  TitleScene(int sceneNo, Main& main);
  ~TitleScene() override;
  static std::vector<platform::RequiredChild> requiredChildren();
  int kind() const override { return kTitle; }
  void _start() override;
  void _remove() override;

  // The opening, once this title has created it.
  OP* op = nullptr;

 private:
  void onPress();
  platform::Clip* layout_ = nullptr;
  HandlerSet handlers_;
};
