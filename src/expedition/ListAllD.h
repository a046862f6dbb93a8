#pragma once

#include <array>
#include <memory>
#include <vector>

#include "expedition/ListMenuD.h"
#include "expedition/ListMenuDT.h"
#include "platform/library/RequiredChild.h"
#include "ui/scroll2.h"

class Main;

// The floor column: the castle grounds and the ten floors of the level in a
// touch-scrolling window.
class ListAllD : public scroll2 {
 public:
  static constexpr int topHeight = 150;
  static constexpr int floorHeight = 100;

  std::vector<platform::RequiredChild> requiredChildren() const;
  // Builds the grounds and the ten floors for `level` (after _scr_ini).
  void _ini(Main& main, int level);
  // Copies every floor across from the rules.
  void play_loop(const Expedition& e);
  // Ends the scrolling and drops the rows.
  void _remove();
  // The section a figure on `zemoNo` stands in: 0 the grounds, 1 to 10 the floors.
  platform::Container* section(int zemoNo) const;
  // Scrolls so that `zemoNo` is in the middle of the window (clamped to the ends).
  void showSection(int zemoNo);

  ListMenuDT* listMenuDT = nullptr;
  std::array<ListMenuD*, 11> listMenuArray{};

 protected:
  void ready() override;
};
