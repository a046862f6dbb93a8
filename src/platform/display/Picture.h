#pragma once

#include <memory>

#include "platform/display/DisplayObject.h"
#include "platform/display/Image.h"

namespace platform {

// Shows a shared image with its top-left corner at the element's origin.
class Picture : public DisplayObject {
 public:
  Picture() = default;
  explicit Picture(std::shared_ptr<const Image> image) : image_(std::move(image)) {}

  const std::shared_ptr<const Image>& image() const { return image_; }
  void setImage(std::shared_ptr<const Image> image) { image_ = std::move(image); }
  // Nearest-neighbour scaling keeps pixel art crisp; on by default.
  bool pixelated = true;

  Rect contentBounds() const override;

 private:
  std::shared_ptr<const Image> image_;
};

}  // namespace platform
