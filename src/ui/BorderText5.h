#pragma once

#include <array>

#include "ui/BorderTextBase.h"

// The outlined stone count: three faces `center1` to `center3` in the stone
// kinds' colours (1 bronze, 2 silver, 3 gold) and a unit mark with one frame
// per kind.
class BorderText5 : public BorderTextBase {
 public:
  BorderText5();
  std::vector<platform::RequiredChild> requiredChildren() const;

  double value = -999;

  // Shows the face of `kind` (1 to 3) and its unit mark frame with the value.
  // Always rewrites, even for an unchanged value.
  void setText(double v, int kind);

 protected:
  void ready() override;

 private:
  std::array<platform::TextField*, 3> centers_{};
};
