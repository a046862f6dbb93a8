#pragma once

#include "castle/OwnedListPop.h"

// The owned-equipment popup: the owned list, five slots a page over four
// pages; a piece can be thrown away (nothing is paid back) to make room.
class ShojiSoubiPop : public OwnedListPop {
 public:
  ShojiSoubiPop() : OwnedListPop(5, 4) {}
  using OwnedListPop::_open;
  void _open(int page) override;
  // Throws the chosen piece away.
  void _ok_btn() override;
};
