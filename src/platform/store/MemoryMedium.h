#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/store/StoreMedium.h"

namespace platform {

// Stores kept as in-memory images, one text per store name: after each
// write the image is exactly the file a kill at that instant would leave, so
// simulations run without disk and crash tests can resume a new game from a
// copy of the images taken at any write.
class MemoryMedium : public StoreMedium {
 public:
  using Images = std::map<std::string, std::string>;

  MemoryMedium() = default;
  // Starts from images copied from another run.
  explicit MemoryMedium(Images images) : images_(std::move(images)) {}

  // Store name to its text; a store set aside is kept under
  // "<name>.broken-<n>".
  const Images& images() const { return images_; }

  Loaded read(const std::string& name, std::size_t maxBytes) override;
  bool write(const std::string& name, const std::string& text) override;
  void setAside(const std::string& name, const std::string& why) override;
  std::filesystem::path where(const std::string& name) const override;

  // Called after every write with the store's name (a crash test copies the
  // images here: each call is a flush point).
  std::function<void(const std::string& name)> onWrite;

 private:
  Images images_;
};

}  // namespace platform
