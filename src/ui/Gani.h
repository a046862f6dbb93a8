#pragma once

#include "ui/BorderText.h"
#include "ui/PopUpClip.h"

// Pop-up for the gold won over a beaten monster.
class Gani : public PopUpClip<BorderText> {
 public:
  Gani();
};
