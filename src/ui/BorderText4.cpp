/*
 * Passes a string on unformatted to the face and its outlines, which sit 2 out from it.
 */
#include "ui/BorderText4.h"

BorderText4::BorderText4() : BorderTextBase(2, "money1", false) {}

void BorderText4::ready() {
  BorderTextBase::ready();
  money1_ = requireText("money1");
}

void BorderText4::setText(const std::string& v) {
  if (v == value) return;
  value = v;
  money1_->setText(v);
  writeOutlines(v);
}
