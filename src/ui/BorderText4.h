#pragma once

#include <string>

#include "ui/BorderTextBase.h"

// The outlined text label (the value is shown as given).
class BorderText4 : public BorderTextBase {
 public:
  BorderText4();

  // The last value shown; starts at "-999" so that the first write always happens.
  std::string value = "-999";

  // Shows the value on all nine fields; an unchanged value does nothing.
  void setText(const std::string& v);

 protected:
  void ready() override;

 private:
  platform::TextField* money1_ = nullptr;
};
