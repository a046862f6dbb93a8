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
// Stored row-major, straight (non-premultiplied) alpha, as B, G, R, A bytes:
// on a little-endian machine the 32-bit ARGB words the renderer's frames and
// textures hold, so a texture is a copy, not a conversion. Its size is known
// from the start; its pixels may be made only when first asked for.
class Image {
 public:
  // Gives the pixels, width * height * 4 bytes in B, G, R, A order, or throws.
  using Decoder = std::function<std::vector<std::uint8_t>()>;

  // From R, G, B, A bytes.
  Image(std::string name, int width, int height, const std::vector<std::uint8_t>& rgba);
  // A picture decoded on first use of its pixels (by any thread).
  Image(std::string name, int width, int height, Decoder decode);

  const std::string& name() const { return name_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // B, G, R, A bytes. Decodes on the first call; what the decoder throws
  // reaches the caller, and the next call tries again. Pixels of another size
  // are refused. Another thread decoding it meanwhile is waited for.
  const std::vector<std::uint8_t>& pixels() const {
    if (!decoded_.load(std::memory_order_acquire)) decode();
    return pixels_;
  }
  // Every pixel fully opaque; decodes as pixels() does.
  bool opaque() const {
    if (!decoded_.load(std::memory_order_acquire)) decode();
    return opaque_;
  }
  // The pixels as R, G, B, A bytes, made on the first call and kept (for
  // readers of single pixels: tests, tools, screenshots).
  const std::vector<std::uint8_t>& rgba() const;
  bool decoded() const { return decoded_.load(std::memory_order_acquire); }
  // Unique for the run: the renderer keys its textures on it.
  std::uint64_t serial() const { return serial_; }

  // Reads a PNG file; throws std::runtime_error with the reason on failure.
  static std::shared_ptr<Image> loadPng(const std::filesystem::path& path, std::string name);
  // Decodes a PNG already read into memory; throws as loadPng does.
  static std::shared_ptr<Image> decodePng(const std::vector<std::uint8_t>& bytes, std::string name);
  // The same, only the pixels (B, G, R, A) and their size.
  static std::vector<std::uint8_t> decodePngPixels(const std::vector<std::uint8_t>& bytes,
                                                   int& width, int& height);
  // Writes the pixels as a PNG; false on failure.
  bool savePng(const std::filesystem::path& path) const;

 private:
  // Pixels already in B, G, R, A order.
  struct Ready {};
  Image(Ready, std::string name, int width, int height, std::vector<std::uint8_t> pixels);
  void decode() const;
  void keep(std::vector<std::uint8_t> pixels) const;

  std::string name_;
  int width_;
  int height_;
  mutable std::vector<std::uint8_t> pixels_;
  mutable bool opaque_ = false;
  mutable Decoder decoder_;
  mutable std::mutex decoding_;
  mutable std::atomic<bool> decoded_;
  mutable std::vector<std::uint8_t> rgba_;
  mutable std::atomic<bool> hasRgba_{false};
  std::uint64_t serial_;
};

}  // namespace platform
