#pragma once

#include "ui/BorderText.h"
#include "ui/PopUpClip.h"

// Pop-up for the stones picked up, with their kind.
class Ishiani : public PopUpClip<BorderText> {
 public:
  Ishiani();
};
