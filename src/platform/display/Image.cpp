/*
 * Takes ownership of ready pixels and gives each constructed image the next serial from an atomic
 * counter.
 */
#include "platform/display/Image.h"

#include <atomic>

namespace platform {
namespace {
std::atomic<std::uint64_t> nextSerial{1};
}

Image::Image(std::string name, int width, int height, std::vector<std::uint8_t> rgba)
    : name_(std::move(name)),
      width_(width),
      height_(height),
      rgba_(std::move(rgba)),
      serial_(nextSerial++) {}

}  // namespace platform
