#pragma once

#include <array>

#include "castle/CastlePop.h"
#include "platform/display/TextField.h"

// The equip popup: the villager waiting at the king is given one piece of the
// owned list, four slots a page over five pages, with a confirm panel showing
// the villager's strength with the piece.
class SoubiPop : public CastlePop {
 public:
  static constexpr int slots = 4;
  static constexpr int pages = 5;

  void _ini(Main& main, GameScene& gameScene) override;
  void _open() override { _open(1); }
  void _open(int page);
  void _list(int slot);
  void _ok_btn();
  void _ng_btn();
  void _mae();
  void _tugi();

  int page = 1;
  int selectNo = 0;

  platform::Container* kakunin = nullptr;

 protected:
  void ready() override;

 private:
  platform::TextField* text(const std::string& path) const {
    return need<platform::TextField>(path);
  }
  std::array<platform::Container*, slots + 1> list_{};
  platform::Clip* msg_ = nullptr;
  platform::DisplayObject* mae_btn_ = nullptr;
  platform::DisplayObject* tugi_btn_ = nullptr;
};
