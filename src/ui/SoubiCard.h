#pragma once

#include "platform/display/TextField.h"
#include "ui/PicHolder.h"

// An equipment card: the equipment's picture `bitmap` at (1, 1) and the texts
// `hp_name` (its strength) and `rank_name` (its rank).
class SoubiCard : public PicHolder {
 public:
  SoubiCard();

  platform::TextField* hp_name = nullptr;
  platform::TextField* rank_name = nullptr;

  std::vector<platform::RequiredChild> requiredChildren() const;

 protected:
  void ready() override;
};
