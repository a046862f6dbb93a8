#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/time/Clock.h"

namespace platform {

// Repeating and one-shot timers in milliseconds against a clock. The stage
// fires the due ones at the start of each tick.
class Timers {
 public:
  explicit Timers(const Clock& clock) : clock_(clock) {}

  // Returns a key for cancel(). A repeating timer fires every `ms`.
  int setTimeout(double ms, std::function<void()> fn) { return add(ms, false, std::move(fn)); }
  int setInterval(double ms, std::function<void()> fn) { return add(ms, true, std::move(fn)); }
  void cancel(int key);
  bool active(int key) const;

  // Fires every timer due by now, in due order; a repeating timer that fell
  // behind fires once and is rescheduled from now.
  void fireDue();

 private:
  struct Entry {
    int key;
    double intervalMs;
    double dueMs;
    bool repeat;
    std::function<void()> fn;
  };
  int add(double ms, bool repeat, std::function<void()> fn);
  const Clock& clock_;
  std::vector<Entry> entries_;
  int nextKey_ = 1;
};

}  // namespace platform
