#pragma once

#include <cstdint>

namespace scenery {

// Small deterministic generator (xorshift64*) so every picture is the same on
// every build: each picture seeds its own.
class Rng {
 public:
  explicit Rng(std::uint64_t seed);
  std::uint32_t next();
  // Uniform integer in [lo, hi], both ends included.
  int range(int lo, int hi);
  // True with the given chance in percent.
  bool chance(int percent);

 private:
  std::uint64_t state_;
};

}  // namespace scenery
