#include "ui/StoryPageTurn.h"

void StoryPageTurn::ready() {
  addFrameScript(kChangeFrame, [this] {
    if (onChange) onChange();
  });
  // The library's action on this frame has already stopped the clip.
  addFrameScript(kEndFrame, [this] {
    if (onEnd) onEnd();
  });
}
