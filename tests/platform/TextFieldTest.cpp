/*
 * Checks how a text field normalises line breaks, turns markup into styled runs and wraps lines to
 * its width. The tests set size, width and text on a field, then read the result back through
 * text(), runs(), textWidth() or layoutText().
 */
#include <gtest/gtest.h>

#include "platform/display/TextField.h"
#include "platform/display/TextMetrics.h"

using namespace platform;

TEST(TextField, LineBreaksOfEveryKindBecomeCarriageReturns) {
  TextField f;
  // CR LF counts as one break, so four letters give three carriage returns.
  f.setText("a\r\nb\nc\rd");
  EXPECT_EQ(f.text(), "a\rb\rc\rd");
  f.setHtmlText("一<br>二<br/>三\n四");
  EXPECT_EQ(f.text(), "一\r二\r三\r四");
  EXPECT_EQ(layoutText(f).size(), 4u);
}

TEST(TextField, FormattedTextKeepsColourSizeAndBoldSpans) {
  TextField f;
  f.color = 0x111111;
  f.fontSize = 20;
  // A new run starts wherever the style changes. The bold text inherits the font tag's colour and
  // size, and text outside the tags takes the field's own.
  f.setHtmlText("王様<font color='#ff0000' size='30'>「<b>勇者</b>よ」</font>&amp;");
  const auto& runs = f.runs();
  ASSERT_EQ(runs.size(), 5u);
  EXPECT_EQ(runs[0], (TextRun{"王様", 0x111111, 20, false}));
  EXPECT_EQ(runs[1], (TextRun{"「", 0xff0000, 30, false}));
  EXPECT_EQ(runs[2], (TextRun{"勇者", 0xff0000, 30, true}));
  EXPECT_EQ(runs[3], (TextRun{"よ」", 0xff0000, 30, false}));
  EXPECT_EQ(runs[4], (TextRun{"&", 0x111111, 20, false}));
  EXPECT_EQ(f.text(), "王様「勇者よ」&");
}

TEST(TextField, MeasuredWidthFollowsTheTextAndWrapStaysInTheBox) {
  TextField f;
  f.fontSize = 20;
  f.setText("12");
  const double two = f.textWidth();
  f.setText("1234");
  EXPECT_NEAR(f.textWidth(), 2 * two, 2);
  f.width = 45;
  f.wordWrap = true;
  f.setText("あいうえおかきくけこ");
  for (const auto& line : layoutText(f)) EXPECT_LE(line.width, 45);
  EXPECT_GT(layoutText(f).size(), 2u);
}

TEST(TextField, WrappingKeepsLatinWordsWholeAndBreaksJapaneseAnywhere) {
  // The estimate gives ASCII half the size and other characters the size.
  TextMetrics::install(nullptr);
  struct Case {
    const char* html;
    double width;
    std::vector<std::string> lines;
  };
  // At size 20 a width of 60 holds six ASCII or three Japanese characters. The word cdefgh,
  // exactly 60 wide, must fit and stay whole across its colour change; a longer word is cut every
  // six letters.
  const Case cases[] = {
      {"the shop stocks", 60, {"the", "shop", "stocks"}},
      {"ab cd<font color='#ff0000'>ef</font>gh ij", 60, {"ab", "cdefgh", "ij"}},
      {"abcdefghijklmn", 60, {"abcdef", "ghijkl", "mn"}},
      {"村人に装備をわたす", 60, {"村人に", "装備を", "わたす"}},
      {"わら小屋を 物見の家に", 60, {"わら小", "屋を ", "物見の", "家に"}},
  };
  for (const auto& c : cases) {
    TextField f;
    f.fontSize = 20;
    f.width = c.width;
    f.wordWrap = true;
    f.setHtmlText(c.html);
    std::vector<std::string> got;
    for (const auto& line : layoutText(f)) {
      std::string text;
      for (const auto& r : line.runs) text += r.text;
      got.push_back(text);
    }
    EXPECT_EQ(got, c.lines) << c.html;
  }
}
