#pragma once

#include "ui/PicHolder.h"

// A picture holder for a pair drawn on one spot (the villager and, above it,
// its equipment): pictures `bitmap` and `bitmap2` at (1, 1). This variant
// keeps its placeholder, hidden.
class PicHolder2 : public PicHolder {
 public:
  PicHolder2();

  platform::Picture* bitmap2 = nullptr;

 protected:
  void ready() override;
};
