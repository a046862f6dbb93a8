#pragma once

#include "castle/CastleHost.h"
#include "platform/display/Clip.h"
#include "platform/library/RequiredChild.h"
#include "state/SaveData.h"
#include "ui/Binding.h"
#include "ui/ModalPopup.h"

class Main;

// A popup of the castle screen: a modal popup that `_ini` (called once from
// the screen's constructor) gives the game and the castle. Popups that take a
// page or a rank open with their first one.
class CastlePop : public ModalPopup {
 public:
  // Keeps both references and wires the popup's own controls.
  virtual void _ini(Main& main, CastleHost& castle);

 protected:
  // Shows the castle's header copy over the popup with fresh counters, its
  // stones shown or hidden; and hides it again.
  void showHeaderCopy(bool withStones) const { castle->showHeaderCopy(withStones); }
  void hideHeaderCopy() const { castle->hideHeaderCopy(); }
  // Fills an equipment box (`icon`, `rank_txt`, `hp_txt`, `name_txt` when
  // present) with one owned piece; rank and strength are bare numbers, their
  // labels are part of the layout.
  void fillSoubiBox(platform::Container& box, const SaveData::ShojiSoubi& piece) const;

  Main* main = nullptr;
  CastleHost* castle = nullptr;
};
