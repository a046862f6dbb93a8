#pragma once

#include "ui/BorderTextBase.h"

// The outlined number without a unit mark, for labels placed in the editor.
class BorderText2 : public BorderTextBase {
 public:
  BorderText2();

  // The last value shown; starts at -999 so that the first write always happens.
  double value = -999;

  // Shows the value on all nine fields; an unchanged value does nothing.
  void setText(double v);

 protected:
  void ready() override;

 private:
  platform::TextField* money1_ = nullptr;
};
