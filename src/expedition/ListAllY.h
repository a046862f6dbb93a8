#pragma once

#include <array>
#include <vector>

#include "expedition/ListMenuY.h"
#include "platform/display/Clip.h"
#include "platform/library/RequiredChild.h"

class Main;

// The party panel: four rows, one per hero slot, and the game-over overlay.
class ListAllY : public platform::Clip {
 public:
  std::array<ListMenuY*, 5> listMenuArray{};
  platform::DisplayObject* gameOverMC = nullptr;

  std::vector<platform::RequiredChild> requiredChildren() const;
  void _ini(Main& main);
  void play_loop(const Expedition& e);

 protected:
  void ready() override;
};
