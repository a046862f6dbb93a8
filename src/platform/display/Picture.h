#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/Image.h"
#include "platform/display/Translator.h"

namespace platform {

// Shows a shared image with its top-left corner at the element's origin.
class Picture : public DisplayObject {
 public:
  Picture() = default;
  explicit Picture(std::shared_ptr<const Image> image) : image_(std::move(image)) {}

  // The picture of the translator's language when it has one (a picture
  // with words drawn in), else the picture.
  const std::shared_ptr<const Image>& image() const {
    if (translator_ && !translator_->source()) {
      for (const auto& [lang, img] : variants_)
        if (lang == translator_->language()) return img;
    }
    return image_;
  }
  void setImage(std::shared_ptr<const Image> image) {
    image_ = std::move(image);
    variants_.clear();
  }
  void addVariant(std::string lang, std::shared_ptr<const Image> image,
                  std::shared_ptr<const Translator> translator) {
    variants_.emplace_back(std::move(lang), std::move(image));
    translator_ = std::move(translator);
  }
  // Nearest-neighbour scaling keeps pixel art crisp; on by default.
  bool pixelated = true;

  Rect contentBounds() const override;

 private:
  std::shared_ptr<const Image> image_;
  std::vector<std::pair<std::string, std::shared_ptr<const Image>>> variants_;
  std::shared_ptr<const Translator> translator_;
};

}  // namespace platform
