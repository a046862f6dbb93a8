#pragma once

#include "ui/BorderText3.h"
#include "ui/PopUpClip.h"

// Pop-up for the left-hand damage number.
class DHidari : public PopUpClip<BorderText3> {
 public:
  DHidari();
};
