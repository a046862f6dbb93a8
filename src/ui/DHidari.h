#pragma once

#include "ui/BorderText.h"
#include "ui/PopUpClip.h"

// Pop-up for the left-hand damage number.
class DHidari : public PopUpClip<BorderText> {
 public:
  DHidari();
};
