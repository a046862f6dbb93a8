#pragma once

#include <vector>

#include "castle/CastlePop.h"

// Help: eight topic buttons; a tap shows that topic's page.
class HelpPop : public CastlePop {
 public:
  static constexpr int kTopics = 8;

  std::vector<platform::RequiredChild> requiredChildren() const;
  void _ini(Main& main, CastleHost& castle) override;
  void _open() override;
  // Topic 1 to 8 was tapped.
  void _tap(int topic);
  void _close_btn_shosai();

  platform::Container* shosai = nullptr;
};
