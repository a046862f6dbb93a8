#pragma once

#include <cstdint>
#include <vector>

// Samples being mixed. A looping buffer has a fixed length and whatever is
// added past its end comes round to its start, so a note ringing over the seam
// ends at the beginning of the next pass; a plain buffer grows as needed.
class MixBuffer {
 public:
  MixBuffer(std::size_t length, bool wrap);

  void add(std::int64_t index, double value);
  // Scales everything so the loudest sample sits at `peak`.
  void normalize(double peak);
  // Fades the last `count` samples to silence.
  void fadeOut(std::size_t count);
  const std::vector<float>& samples() const { return samples_; }

 private:
  std::vector<float> samples_;
  bool wrap_;
};
