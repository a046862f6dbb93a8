/*
 * Replaces or hides the placeholder and puts empty pictures in at its depth, each later one above
 * the one before.
 */
#include "ui/PicHolder.h"

#include <memory>

PicHolder::PicHolder() : PicHolder({1, 1}, false) {}

PicHolder::PicHolder(platform::Point at, bool keepDummyHidden)
    : at_(at), keepDummyHidden_(keepDummyHidden) {}

void PicHolder::ready() {
  platform::DisplayObject* dummy = platform::requireChild(*this, "dummy");
  depth_ = indexOf(dummy);
  bitmap = addPicture("bitmap");
  if (keepDummyHidden_) {
    dummy->visible = false;
  } else {
    removeChild(dummy);
  }
}

platform::Picture* PicHolder::addPicture(const char* name) {
  auto pic = std::make_unique<platform::Picture>();
  pic->name = name;
  pic->x = at_.x;
  pic->y = at_.y;
  auto* raw = pic.get();
  addChildAt(std::move(pic), depth_);
  // The next picture goes one place higher: with the placeholder at 2, the first picture takes 2
  // and a second takes 3.
  ++depth_;
  return raw;
}
