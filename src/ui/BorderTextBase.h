#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/display/Clip.h"
#include "platform/display/TextField.h"
#include "platform/library/RequiredChild.h"

// The common part of the outlined labels: nine text fields stacked on one
// spot, the face on top and eight outline copies `money2` to `money9` pushed
// `d` pixels out in the eight directions, and an optional unit mark `tani`
// just left of the centred number.
class BorderTextBase : public platform::Clip {
 public:
  // The outline copies' offsets from the face, in units of d, for money2..money9.
  struct Offset {
    int dx, dy;
  };
  static constexpr std::array<Offset, 8> kOutlineOffsets = {
      {{0, -1}, {0, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {-1, 0}, {1, 0}}};
  // Gap between the number's left edge and the unit mark's origin.
  static constexpr double kUnitMarkGap = 15;

  double outlineDistance() const { return d_; }
  platform::Clip* tani() const { return tani_; }

  // Shortest decimal text of a number ("120", "2.5", "10000000").
  static std::string decimalText(double v);

  // The face, the outline copies and, when it has one, the unit mark.
  std::vector<platform::RequiredChild> requiredChildren() const;

 protected:
  // `face` is the field the outline copies are placed around; `hasUnitMark`
  // makes `tani` required.
  BorderTextBase(double d, std::string face, bool hasUnitMark);

  void ready() override;

  // Writes the text into money2..money9.
  void writeOutlines(const std::string& text);
  // x = -(face's text width / 2) - 15.
  void placeUnitMark(const platform::TextField& face);
  // A required child text field; a layout without it is a broken asset.
  platform::TextField* requireText(const std::string& childName) const;

  std::array<platform::TextField*, 8> outlines_{};
  // "money2" to "money9".
  static std::string outlineName(int i);

 private:
  double d_;
  std::string faceName_;
  bool hasUnitMark_;
  platform::Clip* tani_ = nullptr;
};
