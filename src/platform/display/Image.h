#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

// Pixels of a picture, loaded once and shared by every Picture that shows it.
// Stored as straight (non-premultiplied) RGBA, row-major. Its size is known
// from the start; its pixels may be made only when first asked for.
class Image {
 public:
  // Gives the pixels, width * height * 4 bytes, or throws.
  using Decoder = std::function<std::vector<std::uint8_t>()>;

  Image(std::string name, int width, int height, std::vector<std::uint8_t> rgba);
  // A picture decoded on first use of its pixels (by any thread).
  Image(std::string name, int width, int height, Decoder decode);

  const std::string& name() const { return name_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // Decodes on the first call; what the decoder throws reaches the caller,
  // and the next call tries again. Pixels of another size are refused.
  const std::vector<std::uint8_t>& rgba() const {
    if (!decoded_.load(std::memory_order_acquire)) decode();
    return rgba_;
  }
  bool decoded() const { return decoded_.load(std::memory_order_acquire); }
  // Unique for the run: the renderer keys its textures on it.
  std::uint64_t serial() const { return serial_; }

  // Reads a PNG file; throws std::runtime_error with the reason on failure.
  static std::shared_ptr<Image> loadPng(const std::filesystem::path& path, std::string name);
  // Decodes a PNG already read into memory; throws as loadPng does.
  static std::shared_ptr<Image> decodePng(const std::vector<std::uint8_t>& bytes, std::string name);
  // The same, only the pixels and their size.
  static std::vector<std::uint8_t> decodePngPixels(const std::vector<std::uint8_t>& bytes,
                                                   int& width, int& height);
  // Writes the pixels as a PNG; false on failure.
  bool savePng(const std::filesystem::path& path) const;

 private:
  void decode() const;

  std::string name_;
  int width_;
  int height_;
  mutable std::vector<std::uint8_t> rgba_;
  mutable Decoder decoder_;
  mutable std::mutex decoding_;
  mutable std::atomic<bool> decoded_;
  std::uint64_t serial_;
};

}  // namespace platform
