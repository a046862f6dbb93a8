/*
 * Formats a number once and writes the same text to the face and its outlines; there is no unit
 * mark to place.
 */
#include "ui/BorderText2.h"

BorderText2::BorderText2() : BorderTextBase(3, "money1", false) {}

void BorderText2::ready() {
  BorderTextBase::ready();
  money1_ = requireText("money1");
}

void BorderText2::setText(double v) {
  if (v == value) return;
  value = v;
  const std::string text = decimalText(v);
  money1_->setText(text);
  writeOutlines(text);
}
