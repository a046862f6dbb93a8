#pragma once

// Shared by the sound file tests: the generated files decoded, and how a loop
// sounds where the player starts it over.

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "soundgen/Song.h"

namespace loopfiles {

constexpr int kRate = 44100;

struct Decoded {
  bool ok = false;
  int rate = 0;
  std::vector<float> samples;  // channels mixed to mono
  double seconds() const { return static_cast<double>(samples.size()) / kRate; }
};

inline std::filesystem::path soundFile(const std::string& name) {
  return std::filesystem::path(ZEMO_BUILD_DIR) / "assets" / "sound" / (name + ".ogg");
}

// <build>/assets/sound/<name>.ogg decoded once per test run.
inline const Decoded& decoded(const std::string& name) {
  static std::map<std::string, Decoded> cache;
  auto it = cache.find(name);
  if (it != cache.end()) return it->second;
  Decoded& d = cache[name];
  OggVorbis_File file;
  if (ov_fopen(soundFile(name).c_str(), &file) != 0) return d;
  vorbis_info* info = ov_info(&file, -1);
  d.rate = static_cast<int>(info->rate);
  int channels = info->channels;
  int section = 0;
  for (;;) {
    float** pcm = nullptr;
    long count = ov_read_float(&file, &pcm, 4096, &section);
    if (count < 0) {
      ov_clear(&file);
      return d;
    }
    if (count == 0) break;
    for (long i = 0; i < count; ++i) {
      float sum = 0;
      for (int c = 0; c < channels; ++c) sum += pcm[c][i];
      d.samples.push_back(sum / static_cast<float>(channels));
    }
  }
  ov_clear(&file);
  d.ok = true;
  return d;
}

// Samples of file before the point where the game starts its music and every
// repeat of a loop.
inline std::size_t leadSamples() {
  return static_cast<std::size_t>(std::llround(kMusicStartMs / 1000.0 * kRate));
}

// What the player makes of a loop file: everything from `from` to the end,
// then the first `extra` samples from `from` again.
inline std::vector<float> playedWithRepeat(const std::vector<float>& file, std::size_t from,
                                           std::size_t extra) {
  std::vector<float> out(file.begin() + static_cast<std::ptrdiff_t>(from), file.end());
  extra = std::min(extra, file.size() - from);
  out.insert(out.end(), file.begin() + static_cast<std::ptrdiff_t>(from),
             file.begin() + static_cast<std::ptrdiff_t>(from + extra));
  return out;
}

// The jump into sample `at` (from the one before it) against the ordinary
// steps around it: the 99th percentile of the sample-to-sample steps within
// 50 ms either side, the jump itself left out.
struct Join {
  double jump = 0;
  double usual = 0;
};

inline Join joinAt(const std::vector<float>& s, std::size_t at) {
  constexpr std::size_t kAround = kRate / 20;
  Join join;
  join.jump = std::fabs(static_cast<double>(s[at]) - s[at - 1]);
  std::vector<double> steps;
  for (std::size_t i = std::max<std::size_t>(1, at - std::min(at, kAround));
       i < std::min(s.size(), at + kAround); ++i) {
    if (i != at) steps.push_back(std::fabs(static_cast<double>(s[i]) - s[i - 1]));
  }
  std::sort(steps.begin(), steps.end());
  join.usual = steps.empty() ? 0 : steps[steps.size() * 99 / 100];
  return join;
}

}  // namespace loopfiles
