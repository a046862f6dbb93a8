/*
 * Plays the opening story through StoryPlayer; a script on the timeline's last frame calls _end,
 * which picks the exit.
 */
#include "app/OP.h"

#include "app/Main.h"
#include "state/SaveKeys.h"

const std::vector<int>& OP::tapStops() {
  static const std::vector<int> stops = [] {
    // Frame 56 and four ranges, in ascending order: 1 + 17 + 4 + 3 + 3 = 28 stops.
    std::vector<int> s{56};
    for (int f = 120; f <= 136; ++f) s.push_back(f);
    for (int f = 173; f <= 176; ++f) s.push_back(f);
    for (int f = 421; f <= 423; ++f) s.push_back(f);
    for (int f = 474; f <= 476; ++f) s.push_back(f);
    return s;
  }();
  return stops;
}

OP::OP(Main& main) : StoryPlayer(main, "OP", tapStops()) {
  _in->addFrameScript(kLastFrame, [this] { _end(); });
}

void OP::_end() {
  finishTimeline(SaveKeys::op);
  if (main.titleScene()) {
    main.toGame(false);
  } else {
    hide();
  }
}
