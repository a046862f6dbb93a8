#pragma once

#include "PixelCanvas.h"
#include "TemplateBook.h"

namespace scenery {

// The UI kit: popup frames and panels, the message box, header and footer
// bars, buttons in three sizes and states, HP bars, badges, markers, icons,
// the shop stones and the floor signboard. Nothing here carries text: the
// game's text fields write on them.
class UiKitPainter {
 public:
  enum class ButtonState { Normal = 1, Pressed = 2, Disabled = 3 };

  explicit UiKitPainter(const TemplateBook& book);

  // Wooden frame with gold trim around parchment: "PopFrameL/M/S" and "Panel" sizes.
  PixelCanvas popFrame(int widthPx, int heightPx) const;
  // A sunken parchment panel for details inside a popup ("Panel", "PanelRow").
  PixelCanvas insetPanel(int widthPx, int heightPx) const;
  PixelCanvas messageBox() const;
  PixelCanvas headerBar() const;
  PixelCanvas footerBar() const;
  PixelCanvas button(int widthPx, int heightPx, ButtonState state) const;
  PixelCanvas closeButton(bool pressed) const;
  PixelCanvas arrowButton(bool next, bool pressed) const;
  // Style 1: the wide green bar; style 2: the slim red bar of a party row.
  PixelCanvas hpFrame(int style) const;
  PixelCanvas hpFill(int style) const;
  PixelCanvas marker() const;
  PixelCanvas badgeNew() const;
  PixelCanvas badgeCount() const;
  PixelCanvas iconGold() const;
  PixelCanvas iconDay() const;
  PixelCanvas iconRank() const;
  PixelCanvas iconParty() const;
  PixelCanvas iconLock() const;
  PixelCanvas iconCheck() const;
  // Speed switch looks: 1 normal (one chevron), 2 fast (two chevrons).
  PixelCanvas iconSpeed(int look) const;
  // "Stone1" bronze, "Stone2" silver, "Stone3" gold.
  PixelCanvas stone(int kind) const;
  PixelCanvas signboard() const;
  // The castle under construction: a hammer raised (pose 1) or striking
  // (pose 2), and a puff of dust.
  PixelCanvas hammer(int pose) const;
  PixelCanvas dust() const;
  // The pictures of the maker's other apps, 1 to 7, each on its own tile.
  PixelCanvas appIcon(int n) const;

 private:
  const TemplateBook& book_;
};

}  // namespace scenery
