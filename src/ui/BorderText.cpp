/*
 * Keeps one text in step across a face and eight outline copies pushed out around it. ready binds
 * the children and places the copies, and has to run before any write, because the face pointer is
 * null until then. The setText overloads decide whether to write and hand the text to show, which
 * fills the fields and places the unit mark.
 */
#include "ui/BorderText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// "money2" to "money9".
std::string outlineName(int i) {
  return "money" + std::to_string(i + 2);
}

}  // namespace

BorderText::BorderText(Style style) : style_(style) {}

std::vector<std::string> BorderText::faceNames(const Style& style) {
  if (style.stoneFaces) return {"center1", "center2", "center3"};
  return {"money1"};
}

std::vector<platform::RequiredChild> BorderText::requiredChildren(const Style& style) {
  const std::vector<std::string> faces = faceNames(style);
  std::vector<platform::RequiredChild> r = {
      platform::RequiredChild::of<platform::TextField>(faces.front())};
  for (int i = 0; i < 8; ++i)
    r.push_back(platform::RequiredChild::of<platform::TextField>(outlineName(i)));
  if (style.unitMark) r.push_back(platform::RequiredChild::of<platform::Clip>("tani"));
  for (std::size_t k = 1; k < faces.size(); ++k)
    r.push_back(platform::RequiredChild::of<platform::TextField>(faces[k]));
  return r;
}

std::string BorderText::decimalText(double v) {
  if (v == 0) return "0";  // also for -0
  char buf[64];
  // Whole digits up to 1e21, as the game's numbers print; the exponent form
  // only beyond.
  const auto format = std::fabs(v) < 1e21 ? std::chars_format::fixed : std::chars_format::general;
  // Without a precision, to_chars gives the shortest digits that read back as the same double: 2.5
  // stays 2.5, and 1e21 becomes 1e+21. It adds no terminating zero, so the string is built from
  // the end pointer.
  const auto res = std::to_chars(buf, buf + sizeof buf, v, format);
  return std::string(buf, res.ptr);
}

void BorderText::ready() {
  for (const std::string& name : faceNames(style_))
    faces_.push_back(platform::requireChild<platform::TextField>(*this, name));
  face_ = faces_.front();
  for (int i = 0; i < 8; ++i) {
    platform::TextField* copy = platform::requireChild<platform::TextField>(*this, outlineName(i));
    // With an outline of 2, money4 has offset (-1, -1) and lands at the face's x - 2 and y - 2.
    const Offset off = kOutlineOffsets[i];
    // A copy keeps the editor's coordinate (the face's) where its offset is 0.
    if (off.dx != 0) copy->x = face_->x + off.dx * style_.outline;
    if (off.dy != 0) copy->y = face_->y + off.dy * style_.outline;
    outlines_[i] = copy;
  }
  if (style_.unitMark) tani_ = platform::requireChild<platform::Clip>(*this, "tani");
}

void BorderText::setText(double v) {
  if (v == value) return;
  value = v;
  show(decimalText(v));
}

void BorderText::setText(const std::string& text) {
  if (text == shown_) return;
  show(text);
}

void BorderText::setText(double v, int kind) {
  // A kind out of range picks the nearest face: with three faces, 0 shows the first and 7 the
  // third.
  kind = std::clamp(kind, 1, static_cast<int>(faces_.size()));
  for (platform::TextField* face : faces_) face->visible = false;
  face_ = faces_[kind - 1];
  face_->visible = true;
  if (tani_) tani_->gotoAndStop(kind);
  value = v;
  show(decimalText(v));
}

void BorderText::show(const std::string& text) {
  shown_ = text;
  // The text must be set before its width is measured below: a width of 40 puts the mark at -20 -
  // 15 = -35.
  face_->setText(text);
  for (platform::TextField* copy : outlines_) copy->setText(text);
  // x = -(face's text width / 2) - 15.
  if (tani_) tani_->x = -(face_->textWidth() / 2) - kUnitMarkGap;
}
