#pragma once

#include "platform/display/Clip.h"
#include "platform/display/Geometry.h"
#include "platform/display/Picture.h"
#include "platform/library/RequiredChild.h"

// A place made in the editor for a picture chosen at run time: on creation it
// puts an empty picture `bitmap` where the editor's placeholder `dummy` was
// (in the placeholder's place in the child order) and removes the placeholder.
// The owner then sets the picture's image. This variant places the picture at
// (1, 1).
class PicHolder : public platform::Clip {
 public:
  PicHolder();

  platform::Picture* bitmap = nullptr;

  std::vector<platform::RequiredChild> requiredChildren() const {
    return {platform::RequiredChild::of("dummy")};
  }

 protected:
  PicHolder(platform::Point at, bool keepDummyHidden);

  void ready() override;
  // Adds an empty picture at `at`, at the placeholder's depth.
  platform::Picture* addPicture(const char* name);

 private:
  platform::Point at_;
  bool keepDummyHidden_;
  int depth_ = 0;
};
