/*
 * Shows one of three faces according to a kind and writes the number to it and to the outlines
 * they share.
 */
#include "ui/BorderText5.h"

#include <algorithm>

BorderText5::BorderText5() : BorderTextBase(3, "center1", true) {}

std::vector<platform::RequiredChild> BorderText5::requiredChildren() const {
  // The base already lists center1 as its face, so just center2 and center3 are added.
  auto r = BorderTextBase::requiredChildren();
  for (int k = 2; k <= 3; ++k)
    r.push_back(platform::RequiredChild::of<platform::TextField>("center" + std::to_string(k)));
  return r;
}

void BorderText5::ready() {
  BorderTextBase::ready();
  for (int k = 0; k < 3; ++k) centers_[k] = requireText("center" + std::to_string(k + 1));
}

void BorderText5::setText(double v, int kind) {
  // A kind outside the range becomes the nearest one, so 0 gives 1 and 7 gives 3, and kind - 1
  // stays a valid index.
  kind = std::clamp(kind, 1, 3);
  for (platform::TextField* face : centers_) face->visible = false;
  platform::TextField* face = centers_[kind - 1];
  face->visible = true;
  tani()->gotoAndStop(kind);
  value = v;
  const std::string text = decimalText(v);
  face->setText(text);
  writeOutlines(text);
  placeUnitMark(*face);
}
