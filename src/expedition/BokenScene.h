#pragma once

#include "app/Scene.h"
#include "platform/display/Clip.h"

// The expedition screen.
class BokenScene : public Scene {
 public:
  BokenScene(int sceneNo, Main& main);
  int kind() const override { return kBoken; }
  void _start() override;
  void _remove() override;

 private:
  platform::Clip* layout_ = nullptr;
};
