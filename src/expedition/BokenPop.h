#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/display/Clip.h"
#include "platform/display/Picture.h"
#include "platform/library/RequiredChild.h"
#include "ui/ModalPopup.h"

class Main;

// The castle's expedition setup: the party's slots, one hero's details, the
// map of the ten dungeon levels with the player's progress, and the
// confirmation that sends the party to the chosen level. It writes nothing
// to the stores: the expedition screen records the start.
class BokenPop : public ModalPopup {
 public:
  static constexpr int kLevels = 10;
  static constexpr int kSlots = 4;

  std::vector<platform::RequiredChild> requiredChildren() const;
  // Keeps the game and the castle screen, wires every control and sets the
  // map's markers from the stores of this moment.
  void _ini(Main& main, platform::Container& gameScene);
  void attach(Main& m, platform::Container& screen) override { _ini(m, screen); }
  void _open() override;

  // The controls' actions.
  void _slot_btn(int no);
  void _map_btn(int no);
  void _start_btn();
  void _ng_btn();
  void _ok_btn();
  void _close_btn();

  // The level chosen on the map; 0 = none yet.
  int bokenStage = 0;
  // The villager and equipment pictures of each slot button, 1 to 4 used.
  std::array<platform::Picture*, kSlots + 1> bitmapMurabitoArr{};
  std::array<platform::Picture*, kSlots + 1> bitmapSoubiArr{};

 protected:
  void ready() override;

 private:
  struct Hero {
    int murabitoNo = 0, murabitoLv = 0, soubiNo = 0, soubiRank = 0;
  };
  Hero hero(int slot) const;
  int yushaNum() const;
  int nowStage() const;
  void setMarkers();
  void hideSelect();
  template <typename T = platform::DisplayObject>
  T* need(const std::string& path) const {
    return platform::requireChild<T>(*this, path);
  }

  Main* main = nullptr;
  platform::Container* gameScene = nullptr;
  platform::Clip* select_pop = nullptr;
  platform::Clip* start_mc = nullptr;
  platform::Clip* kakunin = nullptr;
};
