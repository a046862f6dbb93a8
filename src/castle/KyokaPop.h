#pragma once

#include <vector>

#include "castle/CastlePop.h"

// Castle strengthening: the castle rank goes up by one, 1 to 10, for gold.
// Payment starts the construction over the castle (`kyokaChu`); on its frame
// 10 the new castle takes its place, this popup closes and the
// strengthening-complete popup comes up with the new rank's story above it.
class KyokaPop : public CastlePop {
 public:
  // The construction holds its frame 10 for this many ticks.
  static constexpr int kChangeFrame = 10;
  static constexpr int kHoldTicks = 5;

  std::vector<platform::RequiredChild> requiredChildren() const;
  void _ini(Main& main, CastleHost& castle) override;
  void _open() override;
  void _close() override;
  // Pays and starts the strengthening.
  void _ok_btn();

 protected:
  void ready() override;

 private:
  // Gold for the next rank; 0 at the highest rank.
  int price() const;
  int shiroRank() const;

  platform::DisplayObject* ok_btn_ = nullptr;
};
