#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace platform {

// One sound file (Ogg Vorbis or WAV) decoded to samples in the format the
// mixer's device plays, with libvorbisfile and SDL's own WAV reader and
// converter. Each call works on its own file and buffers, so a worker thread
// can decode while the main thread plays.
class SoundFile {
 public:
  // What the device plays: samples per second, SDL's sample format,
  // interleaved channels.
  struct Format {
    int frequency = 0;
    std::uint16_t format = 0;
    int channels = 0;
  };

  // The file's first bytes name a format we decode ("OggS" or "RIFF"): empty
  // when they do, else what is wrong. A file too short or unreadable fails.
  static std::string checkMagic(const std::filesystem::path& file);
  // Every sample of the file in `to`; throws std::runtime_error saying what
  // is wrong when it cannot be decoded.
  static std::vector<std::uint8_t> decode(const std::filesystem::path& file, const Format& to);
  // Reads only the headers (a stream would start from them); empty when they
  // are sound, else what is wrong.
  static std::string checkHeaders(const std::filesystem::path& file);
  // SDL chooses its sample converters the first time one is built; doing it
  // once on the main thread keeps later builds on a worker free of that.
  static void prepareConverters(const Format& to);
};

}  // namespace platform
