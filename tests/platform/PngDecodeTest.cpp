#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/PngBytes.h"
#include "platform/display/Image.h"

using namespace platform;

// Every filter a row can carry, alone and mixed, in RGB and RGBA, at sizes
// down to a single pixel, in one chunk of picture data or many; and the kinds
// the game does not ship (interlaced): each decodes to the pixels written.
TEST(PngDecode, EveryFilterAndKindGivesThePixelsWritten) {
  struct Case {
    int filters;
    const char* name;
  };
  const Case filters[] = {{PNG_FILTER_NONE, "none"},   {PNG_FILTER_SUB, "sub"},
                          {PNG_FILTER_UP, "up"},       {PNG_FILTER_AVG, "average"},
                          {PNG_FILTER_PAETH, "paeth"}, {PNG_ALL_FILTERS, "mixed"}};
  struct Size {
    int w, h;
  };
  for (const Case& f : filters) {
    for (int channels : {3, 4}) {
      for (const Size s : {Size{1, 1}, Size{7, 5}, Size{33, 17}}) {
        for (bool interlaced : {false, true}) {
          for (std::size_t chunk : {std::size_t(8192), std::size_t(40)}) {
            SCOPED_TRACE(std::string(f.name) + " channels " + std::to_string(channels) + " " +
                         std::to_string(s.w) + "x" + std::to_string(s.h) +
                         (interlaced ? " interlaced" : "") + " chunk " + std::to_string(chunk));
            const auto rgba = png_bytes::pattern(s.w, s.h, unsigned(s.w + channels), channels == 4);
            const auto file =
                png_bytes::encode(rgba, s.w, s.h, channels, f.filters, interlaced, chunk);
            int w = 0, h = 0;
            ASSERT_EQ(Image::decodePngPixels(file, w, h), png_bytes::bgra(rgba));
            EXPECT_EQ(w, s.w);
            EXPECT_EQ(h, s.h);
          }
        }
      }
    }
  }
}

// Picture data that does not inflate, or inflates to rows with a filter that
// does not exist, is refused with the decoder's reason, never read as pixels.
TEST(PngDecode, BrokenPictureDataIsRefused) {
  const auto rgba = png_bytes::pattern(16, 8, 3, true);
  const auto whole = png_bytes::encode(rgba, 16, 8, 4, PNG_FILTER_SUB);
  int w = 0, h = 0;
  try {
    (void)Image::decodePngPixels(png_bytes::withBrokenData(whole), w, h);
    ADD_FAILURE() << "broken picture data decoded";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("cannot read picture"), std::string::npos) << e.what();
  }
  // Cut short inside the picture data.
  auto cut = whole;
  cut.resize(cut.size() / 2);
  EXPECT_THROW((void)Image::decodePngPixels(cut, w, h), std::runtime_error);
  // Rows of the right length whose second row names filter 5.
  std::vector<std::uint8_t> rows(3 * (1 + 4 * 4), 7);
  for (std::size_t y = 0; y < 3; ++y) rows[y * 17] = y == 1 ? 5 : 0;
  EXPECT_EQ(
      Image::decodePngPixels(png_bytes::aroundRows(4, 1, {rows.begin(), rows.begin() + 17}), w, h)
          .size(),
      16u);
  EXPECT_THROW((void)Image::decodePngPixels(png_bytes::aroundRows(4, 3, rows), w, h),
               std::runtime_error);
}
