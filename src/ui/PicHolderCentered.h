#pragma once

#include "ui/PicHolder.h"

// A picture holder centring a 50-pixel picture on its origin: the picture is
// placed at (-25, -25).
class PicHolderCentered : public PicHolder {
 public:
  PicHolderCentered();
};
