/*
 * Tells whether a child exists on a frame, counting both ends of each range.
 */
#include "platform/display/Timeline.h"

namespace platform {

bool PlacementTrack::presentOn(int frame) const {
  if (presence.empty()) return true;
  for (const auto& [from, to] : presence) {
    if (frame >= from && frame <= to) return true;
  }
  return false;
}

}  // namespace platform
