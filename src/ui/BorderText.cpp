/*
 * Formats a number once for the face and its eight outlines, then moves the unit mark to fit the
 * new width.
 */
#include "ui/BorderText.h"

BorderText::BorderText() : BorderTextBase(3, "money1", true) {}

void BorderText::ready() {
  BorderTextBase::ready();
  money1_ = requireText("money1");
}

void BorderText::setText(double v) {
  if (v == value) return;
  value = v;
  const std::string text = decimalText(v);
  money1_->setText(text);
  writeOutlines(text);
  placeUnitMark(*money1_);
}
