/*
 * One 64-bit state feeds all draws, so call order matters.
 */
#include "Rng.h"

namespace scenery {

Rng::Rng(std::uint64_t seed) : state_(seed * 0x9e3779b97f4a7c15ull + 0x2545f4914f6cdd1dull) {
  // Zero would stay zero through every xorshift step.
  if (state_ == 0) state_ = 0x2545f4914f6cdd1dull;
}

std::uint32_t Rng::next() {
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  return static_cast<std::uint32_t>((state_ * 0x2545f4914f6cdd1dull) >> 32);
}

int Rng::range(int lo, int hi) {
  // Takes no draw, so the sequence does not advance.
  if (hi <= lo) return lo;
  return lo + static_cast<int>(next() % static_cast<std::uint32_t>(hi - lo + 1));
}

bool Rng::chance(int percent) {
  return range(0, 99) < percent;
}

}  // namespace scenery
