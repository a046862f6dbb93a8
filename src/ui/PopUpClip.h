#pragma once

#include <string>
#include <vector>

#include "platform/display/Clip.h"
#include "platform/library/RequiredChild.h"

// A floating pop-up made in the editor: frame 1 stops and hides it; the owner
// prepares the inner part `_in`, places it, shows it and plays it from frame 2;
// running past the last frame brings it back to frame 1, stopped and hidden,
// ready to be handed out again by its pool.
template <typename Inner>
class PopUpClip : public platform::Clip {
 public:
  // The label (or, for items, the picture clip) that the owner prepares.
  Inner* _in = nullptr;

  std::vector<platform::RequiredChild> requiredChildren() const {
    return {platform::RequiredChild::of<Inner>("_in")};
  }

 protected:
  void ready() override { _in = platform::requireChild<Inner>(*this, "_in"); }
};
