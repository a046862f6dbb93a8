/*
 * Scales by the tighter of the two window ratios, then centres the stage.
 */
#include "platform/stage/StageFit.h"

#include <algorithm>

#include "platform/stage/Stage.h"

namespace platform {

StageFit StageFit::fit(int windowW, int windowH, int visibleStageHeight) {
  const double visible = std::max(visibleStageHeight, Stage::kHeight);
  StageFit f;
  f.scale = std::min(double(windowW) / Stage::kWidth, double(windowH) / visible);
  f.offsetX = (windowW - Stage::kWidth * f.scale) / 2;
  // With a 640 x 1136 window and visible height 1136, scale is 1 and this is 88.
  f.offsetY = (windowH - Stage::kHeight * f.scale) / 2;
  return f;
}

}  // namespace platform
