#pragma once

#include "ui/BorderText3.h"
#include "ui/PopUpClip.h"

// Pop-up for the right-hand damage number.
class DMigi : public PopUpClip<BorderText3> {
 public:
  DMigi();
};
