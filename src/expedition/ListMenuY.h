#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "expedition/model/Expedition.h"
#include "platform/display/Clip.h"
#include "platform/display/Image.h"
#include "platform/display/Picture.h"
#include "platform/library/RequiredChild.h"

class Main;

// One party row: the hero's picture, name, level, HP with its bar and its
// state (waiting, walking, fighting, fallen), and the item-use animation.
class ListMenuY : public platform::Clip {
 public:
  static constexpr int materWidth = 78;
  using ImageRef = std::shared_ptr<const platform::Image>;

  int listNo = 0;
  int stat = 9;
  std::vector<ImageRef> retMurabito, retSoubi;

  std::vector<platform::RequiredChild> requiredChildren() const;
  // Fills the row from hero store `listNo`; a slot above the party keeps its lock.
  void _ini(Main& main, int listNo);
  // Copies state, HP and glow from the rules.
  void listDouki(const Expedition::Yusha& y);
  void itemAni(int n);
  // Where a pop-up number on this row starts (in the row's units): under the
  // state clip, and low enough that its whole rise, popRise units plus the
  // number's own height above its origin, stays inside the party panel.
  std::pair<double, double> popSpot() const;
  static constexpr int popRise = 60;
  static constexpr int popAbove = 26;

 protected:
  void ready() override;

 private:
  platform::Clip* joutai_ = nullptr;
  platform::DisplayObject* materIn_ = nullptr;
  platform::Clip* chara_ = nullptr;
  platform::Picture* bitmap1 = nullptr;
  platform::Picture* bitmap2 = nullptr;
};
