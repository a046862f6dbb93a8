/*
 * Sizes a picture by its image's pixels, empty without one.
 */
#include "platform/display/Picture.h"

namespace platform {

Rect Picture::contentBounds() const {
  if (!image_) return {};
  return {0, 0, double(image_->width()), double(image_->height())};
}

}  // namespace platform
