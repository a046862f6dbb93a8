/*
 * Lays out and fills a label made of one face and eight offset copies of it. ready() finds the
 * children, moves the copies around the face and keeps their pointers; writeOutlines() and
 * placeUnitMark() use those pointers, so they must run after it.
 */
#include "ui/BorderTextBase.h"

#include <charconv>
#include <cmath>

BorderTextBase::BorderTextBase(double d, std::string face, bool hasUnitMark)
    : d_(d), faceName_(std::move(face)), hasUnitMark_(hasUnitMark) {}

std::string BorderTextBase::outlineName(int i) {
  // Index 0 gives "money2", so the same index fits kOutlineOffsets and outlines_.
  return "money" + std::to_string(i + 2);
}

std::vector<platform::RequiredChild> BorderTextBase::requiredChildren() const {
  std::vector<platform::RequiredChild> r = {
      platform::RequiredChild::of<platform::TextField>(faceName_)};
  for (int i = 0; i < 8; ++i)
    r.push_back(platform::RequiredChild::of<platform::TextField>(outlineName(i)));
  if (hasUnitMark_) r.push_back(platform::RequiredChild::of<platform::Clip>("tani"));
  return r;
}

std::string BorderTextBase::decimalText(double v) {
  if (v == 0) return "0";  // also for -0
  char buf[64];
  // Whole digits up to 1e21, as the game's numbers print; the exponent form
  // only beyond.
  const auto format = std::fabs(v) < 1e21 ? std::chars_format::fixed : std::chars_format::general;
  // Without a format, to_chars would shorten 10000000 to "1e+07". It writes no terminating zero,
  // so the string is cut at the returned end pointer.
  const auto res = std::to_chars(buf, buf + sizeof buf, v, format);
  return std::string(buf, res.ptr);
}

platform::TextField* BorderTextBase::requireText(const std::string& childName) const {
  return platform::requireChild<platform::TextField>(*this, childName);
}

void BorderTextBase::ready() {
  const platform::TextField* face = requireText(faceName_);
  for (int i = 0; i < 8; ++i) {
    platform::TextField* copy = requireText(outlineName(i));
    // With d = 3, index 2 has the offset {-1, -1}, so money4 goes to the face's x - 3 and y - 3.
    const Offset off = kOutlineOffsets[i];
    // A copy keeps the editor's coordinate (the face's) where its offset is 0.
    if (off.dx != 0) copy->x = face->x + off.dx * d_;
    if (off.dy != 0) copy->y = face->y + off.dy * d_;
    outlines_[i] = copy;
  }
  if (hasUnitMark_) {
    tani_ = platform::requireChild<platform::Clip>(*this, "tani");
  }
}

void BorderTextBase::writeOutlines(const std::string& text) {
  for (platform::TextField* copy : outlines_) copy->setText(text);
}

void BorderTextBase::placeUnitMark(const platform::TextField& face) {
  // A text 60 wide gives -30 - 15 = -45. The width is that of the current text, so the face must
  // be written first.
  tani_->x = -(face.textWidth() / 2) - kUnitMarkGap;
}
