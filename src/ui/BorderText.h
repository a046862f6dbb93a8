#pragma once

#include "ui/BorderTextBase.h"

// The outlined number with a unit mark: the gold won over a beaten monster.
class BorderText : public BorderTextBase {
 public:
  BorderText();

  // The last value shown; starts at -999 so that the first write always happens.
  double value = -999;

  // Shows the value on all nine fields; an unchanged value does nothing.
  void setText(double v);

 protected:
  void ready() override;

 private:
  platform::TextField* money1_ = nullptr;
};
