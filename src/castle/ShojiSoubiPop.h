#pragma once

#include <array>

#include "castle/CastlePop.h"
#include "platform/display/TextField.h"

// The owned-equipment popup: the owned list, five slots a page over four
// pages; a piece can be thrown away (nothing is paid back) to make room.
class ShojiSoubiPop : public CastlePop {
 public:
  static constexpr int slots = 5;
  static constexpr int pages = 4;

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
  platform::DisplayObject* mae_btn_ = nullptr;
  platform::DisplayObject* tugi_btn_ = nullptr;
};
