#pragma once

#include "app/Scene.h"
#include "platform/display/Clip.h"
#include "platform/display/TextField.h"

class ED;

// The castle screen: the home scene of the game.
class GameScene : public Scene {
 public:
  GameScene(int sceneNo, Main& main);
  ~GameScene() override;
  int kind() const override { return kGame; }
  void _start() override;
  void _remove() override;

  // Shows a new bronze-stone count (the review reward arrives from outside).
  void showIshi1(int ishi1);
  // The ending calls this when it has finished.
  void ed_remove();

  ED* ed = nullptr;

 private:
  platform::Clip* layout_ = nullptr;
  bool started_ = false;
};
