#include "platform/display/Image.h"

#include <atomic>
#include <stdexcept>

namespace platform {
namespace {
std::atomic<std::uint64_t> nextSerial{1};
}

Image::Image(std::string name, int width, int height, std::vector<std::uint8_t> rgba)
    : name_(std::move(name)),
      width_(width),
      height_(height),
      rgba_(std::move(rgba)),
      decoded_(true),
      serial_(nextSerial++) {}

Image::Image(std::string name, int width, int height, Decoder decode)
    : name_(std::move(name)),
      width_(width),
      height_(height),
      decoder_(std::move(decode)),
      decoded_(false),
      serial_(nextSerial++) {}

void Image::decode() const {
  const std::lock_guard<std::mutex> lock(decoding_);
  if (decoded_.load(std::memory_order_relaxed)) return;
  std::vector<std::uint8_t> pixels = decoder_();
  if (pixels.size() != static_cast<std::size_t>(width_) * height_ * 4) {
    throw std::runtime_error("picture " + name_ + " decodes to another size than its header's " +
                             std::to_string(width_) + " x " + std::to_string(height_));
  }
  rgba_ = std::move(pixels);
  decoder_ = nullptr;  // frees what it held (the file's bytes)
  decoded_.store(true, std::memory_order_release);
}

}  // namespace platform
