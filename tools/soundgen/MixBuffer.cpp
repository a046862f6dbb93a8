/*
 * Accumulates samples at arbitrary positions, then scales and fades the result in place.
 */
#include "MixBuffer.h"

#include <algorithm>
#include <cmath>

MixBuffer::MixBuffer(std::size_t length, bool wrap) : samples_(length, 0.0f), wrap_(wrap) {}

void MixBuffer::add(std::int64_t index, double value) {
  if (wrap_) {
    auto size = static_cast<std::int64_t>(samples_.size());
    if (size == 0) return;
    index %= size;
    // The remainder keeps its sign in C++: with size 100, index -3 stays -3 and becomes 97 here.
    if (index < 0) index += size;
  } else {
    if (index < 0) return;
    if (static_cast<std::size_t>(index) >= samples_.size()) {
      samples_.resize(static_cast<std::size_t>(index) + 1, 0.0f);
    }
  }
  samples_[static_cast<std::size_t>(index)] += static_cast<float>(value);
}

void MixBuffer::normalize(double peak) {
  float loudest = 0;
  for (float s : samples_) loudest = std::max(loudest, std::fabs(s));
  // Silence has no peak to scale from, and dividing by it would fail.
  if (loudest <= 0) return;
  auto scale = static_cast<float>(peak / loudest);
  for (float& s : samples_) s *= scale;
}

void MixBuffer::fadeOut(std::size_t count) {
  count = std::min(count, samples_.size());
  std::size_t first = samples_.size() - count;
  for (std::size_t i = 0; i < count; ++i) {
    // For a count of 4 the factors are 0.75, 0.5, 0.25 and 0.
    samples_[first + i] *= static_cast<float>(1.0 - static_cast<double>(i + 1) / count);
  }
}
