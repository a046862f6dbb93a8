#pragma once

#include <algorithm>
#include <cstdint>

namespace platform {

// Time as the game sees it: milliseconds since start and whole seconds since
// the epoch. The real clock reads the machine; the manual clock moves only when
// told, for tests and headless runs.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::int64_t nowMs() const = 0;
  virtual std::int64_t epochSeconds() const = 0;
};

class RealClock : public Clock {
 public:
  RealClock();
  std::int64_t nowMs() const override;
  std::int64_t epochSeconds() const override;

 private:
  std::int64_t startNs_;
};

class ManualClock : public Clock {
 public:
  explicit ManualClock(std::int64_t epochStart = 1767225600) : epochStartMs_(epochStart * 1000) {}
  std::int64_t nowMs() const override { return static_cast<std::int64_t>(nowMs_); }
  std::int64_t epochSeconds() const override {
    return (epochStartMs_ + static_cast<std::int64_t>(nowMs_) + wallSkipMs_) / 1000;
  }
  // Moves both clocks on.
  void advance(double ms) { nowMs_ += ms; }
  // Moves only the wall clock (time spent away while the app was suspended).
  // The total skip is capped at about 30,000 years either way, so no request
  // overflows the sums behind epochSeconds().
  void skipWall(std::int64_t seconds) {
    constexpr std::int64_t cap = kMaxSkipMs / 1000;
    wallSkipMs_ =
        std::clamp(wallSkipMs_ + std::clamp(seconds, -cap, cap) * 1000, -kMaxSkipMs, kMaxSkipMs);
  }
  static constexpr std::int64_t kMaxSkipMs = 1'000'000'000'000'000;

 private:
  std::int64_t epochStartMs_;
  double nowMs_ = 0;
  std::int64_t wallSkipMs_ = 0;
};

}  // namespace platform
