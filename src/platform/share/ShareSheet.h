#pragma once

#include <memory>
#include <string>

#include "platform/display/Image.h"
#include "platform/display/Picture.h"

namespace platform {

// One share sheet being filled and launched. Each step reports whether the
// platform took it; a sheet that refused a step is not launched. Released
// sheets report nothing more.
class ShareSheet {
 public:
  virtual ~ShareSheet() = default;

  virtual bool clear() = 0;
  virtual bool setText(const std::string& text) = 0;
  virtual bool addUrl(const std::string& url) = 0;
  virtual bool addImage(std::shared_ptr<const Image> image) = 0;
  // The pixels a picture on screen shows; false when it shows none.
  bool addImage(const Picture& picture) {
    return picture.image() != nullptr && addImage(picture.image());
  }
  // Shows the sheet to the player; its outcome comes later through the
  // completion the sheet was made with.
  virtual bool launch() = 0;
};

}  // namespace platform
