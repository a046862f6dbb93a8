#pragma once

#include "platform/display/Clip.h"
#include "ui/PopUpClip.h"

// Pop-up for the item picked up; its `_in` shows the item kind by its frame
// number.
class ItemAni : public PopUpClip<platform::Clip> {
 public:
  ItemAni();
};
