#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// Pixels of a picture, loaded once and shared by every Picture that shows it.
// Stored as straight (non-premultiplied) RGBA, row-major.
class Image {
 public:
  Image(std::string name, int width, int height, std::vector<std::uint8_t> rgba);

  const std::string& name() const { return name_; }
  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<std::uint8_t>& rgba() const { return rgba_; }
  // Unique for the run: the renderer keys its textures on it.
  std::uint64_t serial() const { return serial_; }

  // Reads a PNG file; throws std::runtime_error with the reason on failure.
  static std::shared_ptr<Image> loadPng(const std::filesystem::path& path, std::string name);
  // Decodes a PNG already read into memory; throws as loadPng does.
  static std::shared_ptr<Image> decodePng(const std::vector<std::uint8_t>& bytes, std::string name);
  // Writes the pixels as a PNG; false on failure.
  bool savePng(const std::filesystem::path& path) const;

 private:
  std::string name_;
  int width_;
  int height_;
  std::vector<std::uint8_t> rgba_;
  std::uint64_t serial_;
};

}  // namespace platform
