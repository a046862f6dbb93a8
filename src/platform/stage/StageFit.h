#pragma once

namespace platform {

// Where the 640 x 960 stage lands in a window: scaled uniformly so that the
// whole visible area (the stage plus, on tall screens, the margins above and
// below it) fits, and centred.
struct StageFit {
  double scale = 1;
  double offsetX = 0;  // device position of stage x = 0
  double offsetY = 0;  // device position of stage y = 0

  static StageFit fit(int windowW, int windowH, int visibleStageHeight);
};

}  // namespace platform
