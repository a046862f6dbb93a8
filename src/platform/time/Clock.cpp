/*
 * Reads the steady clock for elapsed time, which wall-clock adjustments do not disturb, and the
 * system clock for epoch seconds.
 */
#include "platform/time/Clock.h"

#include <chrono>

namespace platform {
namespace {
std::int64_t steadyNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
}  // namespace

RealClock::RealClock() : startNs_(steadyNs()) {}

std::int64_t RealClock::nowMs() const {
  // Drops the partial millisecond: 2,999,999 ns elapsed gives 2.
  return (steadyNs() - startNs_) / 1000000;
}

std::int64_t RealClock::epochSeconds() const {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace platform
