#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "castle/CastleFixture.h"
#include "platform/display/TextField.h"

namespace {

// Contrast ratio of two colours (0xRRGGBB) by their relative luminance:
// 1 for the same colour, 21 for black on white.
double contrast(std::uint32_t a, std::uint32_t b) {
  auto luminance = [](std::uint32_t c) {
    auto channel = [](double v) {
      v /= 255.0;
      return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel((c >> 16) & 0xff) + 0.7152 * channel((c >> 8) & 0xff) +
           0.0722 * channel(c & 0xff);
  };
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace

// Every run of every king's line on an equipment piece, the piece's name
// included, reads on the message box as well as plain text of the box does
// (at least 4.5 : 1 against the box as drawn).
TEST(CastleMessageBox, KingsLinesReadOnTheBox) {
  CastleFixture fx;
  fx.h.tickUntil([&] { return !fx.m().switcher().loading()->visible; }, 100);
  auto& box = *fx.gs->msg_mc;
  auto* field = static_cast<platform::TextField*>(box.child("msg_txt"));
  ASSERT_NE(field, nullptr);
  box.visible = true;
  field->setText("");
  fx.h.backend().present(fx.h.stage());
  const platform::Point at = field->localToStage({field->width / 2, 40});
  const std::uint32_t ground =
      fx.h.backend().pixelAt(static_cast<int>(at.x), static_cast<int>(at.y)) & 0xffffff;
  ASSERT_GE(contrast(field->color, ground), 4.5) << "the box's own text";

  for (int k = 1; k <= Limits::soubiMax; ++k) {
    field->setHtmlText(fx.m().tables().soubiMsg(k));
    for (const platform::TextRun& run : field->runs()) {
      if (run.text == "\r") continue;
      EXPECT_GE(contrast(run.color, ground), 4.5) << "line " << k << " run " << run.text;
    }
  }
}

// Each counter of the header reads on the header's bar: its colour against the
// bar as drawn behind the middle of its text box, at least 4.5 : 1.
TEST(CastleHeader, CountersReadOnTheBar) {
  CastleFixture fx;
  fx.h.tickUntil([&] { return !fx.m().switcher().loading()->visible; }, 100);
  auto& header = *fx.gs->header;
  const char* counters[] = {"day_txt",   "point_txt", "rank_txt",  "ishi1_txt",
                            "ishi2_txt", "ishi3_txt", "item1_txt", "item2_txt"};
  for (const char* name : counters) {
    auto* field = static_cast<platform::TextField*>(header.find(name));
    ASSERT_NE(field, nullptr) << name;
    field->setText("");
  }
  fx.h.backend().present(fx.h.stage());
  for (const char* name : counters) {
    SCOPED_TRACE(name);
    auto* field = static_cast<platform::TextField*>(header.find(name));
    const platform::Point at = field->localToStage({field->width / 2, field->fontSize / 2});
    const std::uint32_t ground =
        fx.h.backend().pixelAt(static_cast<int>(at.x), static_cast<int>(at.y)) & 0xffffff;
    EXPECT_GE(contrast(field->color, ground), 4.5) << std::hex << field->color << " on " << ground;
  }
}
