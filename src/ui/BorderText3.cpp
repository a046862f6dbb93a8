/*
 * Writes a number to the face and to outlines set 2.5 out from it, unless the value is unchanged.
 */
#include "ui/BorderText3.h"

BorderText3::BorderText3() : BorderTextBase(2.5, "money1", false) {}

void BorderText3::ready() {
  BorderTextBase::ready();
  money1_ = requireText("money1");
}

void BorderText3::setText(double v) {
  if (v == value) return;
  value = v;
  const std::string text = decimalText(v);
  money1_->setText(text);
  writeOutlines(text);
}
