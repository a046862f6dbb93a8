/*
 * Keeps timers in an unsorted list and fires the due ones from a sorted snapshot of keys, so
 * callbacks may add or cancel timers meanwhile.
 */
#include "platform/time/Timers.h"

#include <algorithm>

namespace platform {

int Timers::add(double ms, bool repeat, std::function<void()> fn) {
  const int key = nextKey_++;
  // The floor of 1 ms makes a repeating timer's due time always move forward.
  entries_.push_back({key, std::max(ms, 1.0), double(clock_.nowMs()) + ms, repeat, std::move(fn)});
  return key;
}

void Timers::cancel(int key) {
  std::erase_if(entries_, [key](const Entry& e) { return e.key == key; });
}

bool Timers::active(int key) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [key](const Entry& e) { return e.key == key; });
}

void Timers::fireDue() {
  const double now = double(clock_.nowMs());
  std::vector<std::pair<double, int>> due;
  for (const auto& e : entries_) {
    if (e.dueMs <= now) due.push_back({e.dueMs, e.key});
  }
  std::sort(due.begin(), due.end());
  for (const auto& [at, key] : due) {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [k = key](const Entry& e) { return e.key == k; });
    if (it == entries_.end()) continue;  // cancelled by an earlier timer
    // Copied because the callback may cancel its own entry or make the vector reallocate.
    auto fn = it->fn;
    if (it->repeat) {
      // Due at 100 with interval 50: firing at 120 gives 150, but firing at 300 gives 350,
      // skipping the missed rounds.
      it->dueMs = std::max(it->dueMs + it->intervalMs, now);
      if (it->dueMs <= now) it->dueMs = now + it->intervalMs;
    } else {
      entries_.erase(it);
    }
    fn();
  }
}

}  // namespace platform
