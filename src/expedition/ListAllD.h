#pragma once

#include <array>
#include <memory>
#include <utility>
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
  // Puts the column at `offset` at once, ending any glide or spring-back of
  // its own, and shows the rows in the window.
  void scrollTo(double offset);
  // The top and bottom of `el` (inside the column) in the column's content.
  std::pair<double, double> span(const platform::DisplayObject& el) const;
  // Whether the player tapped the name plate of a floor or of the grounds
  // since the last call (a press and release without a drag).
  bool takeLabelTap();

  ListMenuDT* listMenuDT = nullptr;
  std::array<ListMenuD*, 11> listMenuArray{};

 protected:
  void ready() override;

 private:
  void listenForLabelTaps();
  bool labelAt(double stageX, double stageY) const;
  std::vector<int> labelKeys_;
  bool labelPress_ = false;
  double pressX_ = 0, pressY_ = 0;
  bool labelTapped_ = false;
};
