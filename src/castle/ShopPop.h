#pragma once

#include <array>
#include <string>
#include <vector>

#include "castle/CastlePop.h"
#include "platform/display/TextField.h"

// The castle's shop: thirty equipment designs, six to a page over five pages.
// A design above what the newest stage makes available is locked; an
// available one is unlocked with stones; an unlocked one sells pieces for gold
// and is ranked up with stones. A bought piece keeps the design's rank of the
// moment it was bought.
class ShopPop : public CastlePop {
 public:
  static constexpr int kSlots = 6;
  static constexpr int kPages = 5;

  std::vector<platform::RequiredChild> requiredChildren() const;
  void _ini(Main& main, CastleHost& castle) override;
  void _open() override;
  void _close() override;
  // Fills page `page` (1 to 5).
  void _soubi_open(int page);
  // Slot 1 to 6 of the page was tapped.
  void _btn(int slot);
  void soubiShosai_open(int soubiNo);
  void soubiKaiho_open(int soubiNo);
  // Buys one piece of the design in the detail panel.
  void _shosai_ok();
  // Ranks the design in the detail panel up by one.
  void _shosai_ok2();
  // Unlocks the design in the unlock panel.
  void _kaiho_ok();
  void _shosai_close();
  void _kaiho_close();
  void _rankup_close();
  void _kaiho_ok_close();
  void _mae();
  void _tugi();

  int page = 1;
  int selectSoubiNo = 0;

  platform::Container* shosai = nullptr;
  platform::Container* kaiho = nullptr;
  platform::Container* kaiho_ok = nullptr;
  platform::Container* rankup = nullptr;
  platform::Clip* coin_mc = nullptr;

 protected:
  void ready() override;

 private:
  bool unlocked(int soubiNo) const;
  int rank(int soubiNo) const;
  int price(int soubiNo, int rank) const;
  int strength(int soubiNo, int rank) const;
  int stoneCost(int soubiNo, int rank, int kind) const;
  // The three costs of `rank` with their shortage marks in `panel`.
  void showCosts(platform::Container& panel, int soubiNo, int rank) const;
  void showBox(platform::Container& box, int soubiNo, int rank) const;
  void showOwnedCount();

  std::array<platform::Container*, kSlots + 1> btn_{};
  platform::DisplayObject* mae_ = nullptr;
  platform::DisplayObject* tugi_ = nullptr;
  platform::DisplayObject* motenai_ = nullptr;
  platform::Clip* rankup_ng_ = nullptr;
};
