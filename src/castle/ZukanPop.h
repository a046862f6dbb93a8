#pragma once

#include <vector>

#include "castle/CastlePop.h"

// The encyclopedia of the ten castle ranks: the ranks reached and the next
// one under a lock; a rank's detail tells what it brings and replays its
// story; the opening can be seen again over the castle.
class ZukanPop : public CastlePop {
 public:
  static constexpr int kRanks = 10;

  std::vector<platform::RequiredChild> requiredChildren() const;
  void _ini(Main& main, CastleHost& castle) override;
  void _open() override;
  // Rank button 1 to 10 was tapped.
  void _tap(int rank);
  void _story_btn();
  void _op_btn();
  void _close_btn_shosai();

  int selectRankNo = 0;
  platform::Container* shosai = nullptr;

 private:
  int shiroRank() const;
  platform::Clip* story_btn_ = nullptr;
};
