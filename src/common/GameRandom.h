#pragma once

#include <cstdint>
#include <random>

// One stream of the game's random integers. `Main` owns one for the castle's
// rules, one for the expedition's and one for values driven by wall-clock
// timers, all seeded from the run's seed, so that a replay of the same seed
// and taps gives the same game.
class GameRandom {
 public:
  explicit GameRandom(std::uint32_t seed = 5489u) : engine_(seed) {}

  void seed(std::uint32_t value) { engine_.seed(value); }

  // A uniform integer from nMin to nMax, both included; nMin when nMax is not
  // above it. One draw of the engine per call, the same on every platform.
  int range(int nMin, int nMax) {
    if (nMax <= nMin) return nMin;
    const double u = static_cast<double>(engine_()) / 4294967296.0;
    const double span = static_cast<double>(nMax) - static_cast<double>(nMin) + 1;
    const long long value = static_cast<long long>(u * span) + nMin;
    return static_cast<int>(value < nMax ? value : nMax);
  }

 private:
  std::mt19937 engine_;
};
