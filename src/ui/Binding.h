#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/display/Container.h"
#include "platform/display/Picture.h"
#include "platform/display/TextField.h"
#include "platform/library/RequiredChild.h"

// Binding a screen to its layout: the children it needs by dotted path (a
// broken layout stops start-up naming the child), the texts it fills and the
// pictures it centres. Every screen and popup binds through these.
namespace bind {

template <typename T = platform::DisplayObject>
T* need(const platform::Container& from, const std::string& path) {
  return platform::requireChild<T>(from, path);
}

// The same, naming `source` in the message (a scene's symbol).
template <typename T = platform::DisplayObject>
T* need(const platform::Container& from, const std::string& path,
        const platform::SymbolSource& source) {
  return platform::requireChild<T>(from, path, source);
}

// Sets the text of the field at `path`; nothing when there is none there.
inline void setText(platform::Container& in, const std::string& path, const std::string& text) {
  if (auto* t = dynamic_cast<platform::TextField*>(in.find(path))) t->setText(text);
}

// Shows `image` with its centre on the picture's origin (nothing: empty).
inline void centre(platform::Picture& pic, std::shared_ptr<const platform::Image> image) {
  pic.x = image ? -image->width() / 2.0 : 0;
  pic.y = image ? -image->height() / 2.0 : 0;
  pic.setImage(std::move(image));
}

}  // namespace bind
