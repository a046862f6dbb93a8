#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/display/Clip.h"
#include "platform/display/TextField.h"
#include "platform/library/RequiredChild.h"

// The outlined label: nine text fields stacked on one spot, the face on top
// and eight outline copies `money2` to `money9` pushed `d` pixels out in the
// eight directions, and an optional unit mark `tani` just left of the centred
// number. The layouts name it in five looks (see registerUiClasses), which
// differ only in their Style.
class BorderText : public platform::Clip {
 public:
  struct Style {
    // d: how far the outline copies sit from the face.
    double outline;
    // A unit mark `tani`, placed left of the number at each write.
    bool unitMark = false;
    // Three faces `center1` to `center3` in the stone kinds' colours (1
    // bronze, 2 silver, 3 gold), with one unit mark frame per kind, in place
    // of the one face `money1`.
    bool stoneFaces = false;
  };

  explicit BorderText(Style style);

  // The outline copies' offsets from the face, in units of d, for money2..money9.
  struct Offset {
    int dx, dy;
  };
  static constexpr std::array<Offset, 8> kOutlineOffsets = {
      {{0, -1}, {0, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {-1, 0}, {1, 0}}};
  // Gap between the number's left edge and the unit mark's origin.
  static constexpr double kUnitMarkGap = 15;

  // The children a label of this style binds: the faces, the outline copies
  // and, when it has one, the unit mark.
  static std::vector<platform::RequiredChild> requiredChildren(const Style& style);

  // The last number shown; starts at -999 so that the first write always happens.
  double value = -999;
  // The last text shown; starts at "-999" for the same reason.
  const std::string& shownText() const { return shown_; }

  // Shows the number on all nine fields; an unchanged value does nothing.
  void setText(double v);
  // Shows the text as given on all nine fields; an unchanged text does nothing.
  void setText(const std::string& text);
  // Shows the face of stone `kind` (1 to 3) and its unit mark frame with the
  // number. Always rewrites, even for an unchanged value.
  void setText(double v, int kind);

  platform::Clip* tani() const { return tani_; }

  // Shortest decimal text of a number ("120", "2.5", "10000000").
  static std::string decimalText(double v);

 protected:
  void ready() override;

 private:
  // Writes the text into the face and its copies and places the unit mark.
  void show(const std::string& text);
  static std::vector<std::string> faceNames(const Style& style);

  Style style_;
  std::vector<platform::TextField*> faces_;
  // The face shown: the stone kind's, or the only one.
  platform::TextField* face_ = nullptr;
  std::array<platform::TextField*, 8> outlines_{};
  platform::Clip* tani_ = nullptr;
  std::string shown_ = "-999";
};
