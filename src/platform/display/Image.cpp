#include "platform/display/Image.h"

#include <atomic>
#include <stdexcept>
#include <utility>

namespace platform {
namespace {
std::atomic<std::uint64_t> nextSerial{1};

// Swaps the first and third byte of each pixel: R, G, B, A <-> B, G, R, A.
std::vector<std::uint8_t> swapRedBlue(const std::vector<std::uint8_t>& from) {
  std::vector<std::uint8_t> to(from.size());
  for (std::size_t i = 0; i + 3 < from.size(); i += 4) {
    to[i] = from[i + 2];
    to[i + 1] = from[i + 1];
    to[i + 2] = from[i];
    to[i + 3] = from[i + 3];
  }
  return to;
}

}  // namespace

Image::Image(std::string name, int width, int height, const std::vector<std::uint8_t>& rgba)
    : Image(Ready{}, std::move(name), width, height, swapRedBlue(rgba)) {}

Image::Image(Ready, std::string name, int width, int height, std::vector<std::uint8_t> pixels)
    : name_(std::move(name)),
      width_(width),
      height_(height),
      decoded_(false),
      serial_(nextSerial++) {
  keep(std::move(pixels));
}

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
  keep(std::move(pixels));
  decoder_ = nullptr;  // frees what it held (the file's bytes)
}

// Takes the pixels and notes whether any is see-through, once, where they
// are made (often off the main thread) rather than where they are drawn.
void Image::keep(std::vector<std::uint8_t> pixels) const {
  bool opaque = true;
  for (std::size_t i = 3; i < pixels.size(); i += 4) {
    if (pixels[i] != 255) {
      opaque = false;
      break;
    }
  }
  pixels_ = std::move(pixels);
  opaque_ = opaque;
  decoded_.store(true, std::memory_order_release);
}

const std::vector<std::uint8_t>& Image::rgba() const {
  if (hasRgba_.load(std::memory_order_acquire)) return rgba_;
  const std::vector<std::uint8_t>& own = pixels();
  const std::lock_guard<std::mutex> lock(decoding_);
  if (!hasRgba_.load(std::memory_order_relaxed)) {
    rgba_ = swapRedBlue(own);
    hasRgba_.store(true, std::memory_order_release);
  }
  return rgba_;
}

}  // namespace platform
