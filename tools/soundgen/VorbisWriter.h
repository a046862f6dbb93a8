#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

// Encodes mono 44100 Hz samples as an Ogg Vorbis file. The stream serial
// number is given by the caller, so the same samples always give the same bytes.
class VorbisWriter {
 public:
  explicit VorbisWriter(float quality) : quality_(quality) {}
  void write(const std::filesystem::path& path, const std::vector<float>& samples,
             std::uint32_t serial) const;

 private:
  float quality_;
};
