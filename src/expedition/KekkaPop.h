#pragma once

#include <vector>

#include "expedition/model/Expedition.h"
#include "platform/display/Clip.h"
#include "platform/library/RequiredChild.h"
#include "ui/HandlerSet.h"

class Main;
class BokenScene;

// The result of an expedition: the level, how it ended and what was won,
// revealed one row at a time; its close button leads back to the castle.
class KekkaPop : public platform::Clip {
 public:
  static constexpr int kekkaCntMax = 16;
  static constexpr int rows = 7;

  int kekkaCnt = 0;
  int kekkaDiv = 0;

  std::vector<platform::RequiredChild> requiredChildren() const;
  void _ini(Main& main, BokenScene& bokenScene);
  // Fills the popup from the expedition's result and shows it with every row hidden.
  void _open(const Expedition::Result& r);
  // One tick of the reveal.
  void play_loop();
  void _close();
  void _remove();

  // The ending message: the deepest floor reached, or the clear.
  static std::string stageMsg(const Expedition::Result& r);

 protected:
  void ready() override;

 private:
  platform::DisplayObject* row(int div) const;
  void stopAd();

  Main* main_ = nullptr;
  platform::DisplayObject* close_btn_ = nullptr;
  HandlerSet handlers_;
};
