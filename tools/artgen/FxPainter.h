#pragma once

#include "PixelGrid.h"

#include <string>
#include <vector>

namespace artgen {

// Effect frames drawn from a few rules rather than templates: sparkles that rise
// (healing), flames that climb (strengthening), a star burst (level up) and
// coins that pop (purchase). Frame runs from 1 to frames.
class FxPainter {
 public:
  static void paint(PixelGrid& canvas, const std::string& kind, int frame, int frames,
                    const std::vector<Rgba>& colours, const std::string& where);
};

}  // namespace artgen
