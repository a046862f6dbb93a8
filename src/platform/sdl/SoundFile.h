#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/sdl/SampleFormat.h"

namespace platform {

// One sound file (Ogg Vorbis or WAV) decoded to samples in the format the
// mixer's device plays, with libvorbisfile and SDL's own WAV reader and
// converter. Each call works on its own file and buffers, so a worker thread
// can decode while the main thread plays.
class SoundFile {
 public:
  // The file's first bytes name a format we decode ("OggS" or "RIFF"): empty
  // when they do, else what is wrong. A file too short or unreadable fails.
  static std::string checkMagic(const std::filesystem::path& file);
  // Every sample of the file in `to`; throws std::runtime_error saying what
  // is wrong when it cannot be decoded.
  static std::vector<std::uint8_t> decode(const std::filesystem::path& file,
                                          const SampleFormat& to);
  // Reads only the headers (a stream would start from them); empty when they
  // are sound, else what is wrong.
  static std::string checkHeaders(const std::filesystem::path& file);
  // SDL chooses its sample converters the first time one is built; doing it
  // once on the main thread keeps later builds on a worker free of that.
  static void prepareConverters(const SampleFormat& to);
};

}  // namespace platform
