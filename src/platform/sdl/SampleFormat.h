#pragma once

#include <cstdint>

namespace platform {

// How sound samples are laid out: samples per second, SDL's sample format,
// interleaved channels. The device plays in one, and every sound is decoded
// into that one.
struct SampleFormat {
  int frequency = 0;
  std::uint16_t format = 0;
  int channels = 0;
};

}  // namespace platform
