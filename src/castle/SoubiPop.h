#pragma once

#include "castle/OwnedListPop.h"

// The equip popup: the villager waiting at the king is given one piece of the
// owned list, four slots a page over five pages, with a confirm panel showing
// the villager's strength with the piece.
class SoubiPop : public OwnedListPop {
 public:
  SoubiPop() : OwnedListPop(4, 5) {}
  std::vector<platform::RequiredChild> requiredChildren() const;
  using OwnedListPop::_open;
  void _open(int page) override;
  void _list(int slot) override;
  // Gives the chosen piece to the villager.
  void _ok_btn() override;

 protected:
  void ready() override;

 private:
  platform::Clip* msg_ = nullptr;
};
