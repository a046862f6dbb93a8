#pragma once

#include <array>
#include <memory>
#include <vector>

#include "expedition/model/Expedition.h"
#include "platform/display/Clip.h"
#include "platform/display/Image.h"
#include "platform/library/RequiredChild.h"

// One floor of the column: its three monsters and item slots in walking
// order, the signboard of its walking direction and the cover over it until
// it is reached. It draws what the rules hold of its floor.
class ListMenuD : public platform::Clip {
 public:
  static constexpr int itemAniMax = 33;
  using ImageRef = std::shared_ptr<const platform::Image>;

  int listNo = 0;
  std::array<platform::Clip*, 4> monsMC{};  // slots 1 to 3
  std::array<platform::Clip*, 5> coinMC{};  // slots 1 to 4
  platform::Clip* cover = nullptr;
  int itemAniCnt = 1;

  std::vector<platform::RequiredChild> requiredChildren() const;
  // Lays the floor out by its walking direction, with its backdrop, monster
  // poses and the twelve item pictures (index = kind).
  void _ini(int floor, const ImageRef& haikeiBit, std::array<ImageRef, 3> monsPoses,
            std::array<ImageRef, 3> bossPoses, const std::array<ImageRef, 13>& items);
  // Copies the rules' floor across: monsters, items, the cover.
  void sync(const Expedition::Floor& f);
  void _remove() {}

 private:
  std::array<ImageRef, 3> poses_{};
  std::array<ImageRef, 3> boss_{};
  std::array<ImageRef, 13> items_{};
  std::array<int, 5> shownKind_{};
  // The monsters' HP bars and their fills, slots 1 to 3.
  std::array<platform::DisplayObject*, 4> monsBar_{};
  std::array<platform::Clip*, 4> monsMater_{};
};
