#include "platform/net/Network.h"

#include <chrono>

namespace platform {

void Network::pump() {
  http_.poll();
  if (views_) views_->pump();
}

bool Network::idle() const {
  return http_.idle() && (!views_ || views_->idle());
}

bool Network::pumpUntilIdle(int capMs) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(capMs);
  for (;;) {
    pump();
    if (idle()) return true;
    if (http_.idle()) {
      // Only pages are being laid out: each run ends by its own deadline, so
      // they are waited for whatever the cap.
      views_->wait(10);
      continue;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        end - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    http_.wait(static_cast<int>(std::min<long long>(left.count(), 10)));
  }
}

}  // namespace platform
