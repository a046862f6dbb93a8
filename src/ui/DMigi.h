#pragma once

#include "ui/BorderText.h"
#include "ui/PopUpClip.h"

// Pop-up for the right-hand damage number.
class DMigi : public PopUpClip<BorderText> {
 public:
  DMigi();
};
