#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

// A generated picture's size in design units, read from its PNG header.
struct PngSize {
  int width = 0;
  int height = 0;
  bool operator==(const PngSize&) const = default;
};

// Width and height from the IHDR chunk that opens every PNG.
inline std::optional<PngSize> readPngSize(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char head[24];
  if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return std::nullopt;
  const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (!std::equal(signature, signature + 8, head)) return std::nullopt;
  if (std::string(reinterpret_cast<char*>(head + 12), 4) != "IHDR") return std::nullopt;
  auto be32 = [&](int at) {
    return static_cast<int>((std::uint32_t{head[at]} << 24) | (std::uint32_t{head[at + 1]} << 16) |
                            (std::uint32_t{head[at + 2]} << 8) | std::uint32_t{head[at + 3]});
  };
  return PngSize{be32(16), be32(20)};
}
