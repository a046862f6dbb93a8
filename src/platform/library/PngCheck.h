#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace platform {

// Checks that a file is a whole PNG without decoding its pixels: the
// signature, a sane header, every chunk complete with a matching checksum,
// picture data, and the end chunk. A file cut short or with damaged bytes
// fails here, so the library can refuse it at start-up while pictures are
// still decoded only when first used.
class PngCheck {
 public:
  // Empty when the file is whole; else what is wrong with it.
  static std::string problem(const std::filesystem::path& file);
  // As problem(file), and the file's bytes are left in `bytes` (read once,
  // so the picture can be decoded from them later).
  static std::string read(const std::filesystem::path& file, std::vector<std::uint8_t>& bytes);
  // Empty when the bytes are a whole PNG; else what is wrong with them.
  static std::string problemIn(const std::vector<std::uint8_t>& bytes);
  // The picture's size as its header gives it, from bytes problemIn found
  // whole.
  struct Size {
    int width = 0;
    int height = 0;
  };
  static Size sizeIn(const std::vector<std::uint8_t>& bytes);

  // Larger pictures than this are refused (the game's are a few hundred pixels).
  static constexpr unsigned kMaxSide = 16384;
};

}  // namespace platform
