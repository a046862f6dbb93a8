/*
 * Checks outlined labels that draw one text nine times: a face field and eight copies set around
 * it. The tests build each look from the layout library, write through setText and read the fields
 * back. Most looks remember the last value and skip an unchanged write, so the tests spoil a field
 * on purpose to see whether it is written again. The look with stone kinds is the exception and
 * rewrites on each call. Where a unit mark exists, it is placed from the measured width of the
 * face.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/TextField.h"
#include "ui/BorderText.h"
#include "ui/UiLibrary.h"

namespace {

using platform::TextField;

class BorderTextTest : public UiLibraryTest {
 protected:
  static TextField* field(const platform::Clip& label, const std::string& name) {
    auto* f = label.childAs<TextField>(name);
    // EXPECT rather than ASSERT, because gtest's fatal checks work only in functions returning
    // void.
    EXPECT_NE(f, nullptr) << name;
    return f;
  }
  // The texts of the face and money2..money9.
  static std::vector<std::string> texts(const platform::Clip& label, const std::string& face) {
    // The face is passed in because its name varies with the look and the stone kind, while the
    // eight copies keep the names money2 to money9.
    std::vector<std::string> out{field(label, face)->text()};
    for (int i = 2; i <= 9; ++i) out.push_back(field(label, "money" + std::to_string(i))->text());
    return out;
  }
  static std::vector<std::string> nine(const std::string& s) {
    return std::vector<std::string>(9, s);
  }

  // The number labels share one rule: the first write always happens, the same
  // value again changes nothing, a new value rewrites all nine fields.
  void checkNumberLabel(BorderText* label, const char* symbol) {
    SCOPED_TRACE(symbol);
    // The start value stands for nothing written yet, so a first write of any other number counts
    // as a change.
    EXPECT_EQ(label->value, -999);
    label->setText(120);
    EXPECT_EQ(label->value, 120);
    EXPECT_EQ(texts(*label, "money1"), nine("120"));

    // An unchanged value must not touch the fields: spoil one and look.
    label->childAs<TextField>("money5")->setText("x");
    label->setText(120);
    EXPECT_EQ(label->childAs<TextField>("money5")->text(), "x");

    // A real change must repair the spoiled field too, which shows that all nine are written and
    // not just the face.
    label->setText(75);
    EXPECT_EQ(texts(*label, "money1"), nine("75"));
  }
};

// Each look the layouts name: its outline distance, face and unit mark.
TEST_F(BorderTextTest, OutlineCopiesSitAroundTheFaceInTheEightDirections) {
  struct Variant {
    const char* symbol;
    double d;
    const char* face;
    bool unitMark;
  };
  const Variant variants[] = {{"BorderText", 3, "money1", true},
                              {"BorderText2", 3, "money1", false},
                              {"BorderText3", 2.5, "money1", false},
                              {"BorderText4", 2, "money1", false},
                              {"BorderText5", 3, "center1", true}};
  struct Copy {
    const char* name;
    // For BorderText3, with d 2.5, money5 belongs 2.5 to the right of the face in x and at the
    // face's y minus 2.5. Diagonal copies move the full d on both axes.
    int dx, dy;  // in units of d
  };
  const Copy copies[] = {{"money2", 0, -1}, {"money3", 0, 1}, {"money4", -1, -1}, {"money5", 1, -1},
                         {"money6", -1, 1}, {"money7", 1, 1}, {"money8", -1, 0},  {"money9", 1, 0}};
  for (const Variant& v : variants) {
    const BorderText* label = make<BorderText>(v.symbol);
    // Looks without a unit mark must report null, so callers can test tani() before using it.
    EXPECT_EQ(label->tani() != nullptr, v.unitMark) << v.symbol;
    const TextField* face = field(*label, v.face);
    for (const Copy& c : copies) {
      const TextField* copy = field(*label, c.name);
      EXPECT_DOUBLE_EQ(copy->x, face->x + c.dx * v.d) << v.symbol << " " << c.name;
      EXPECT_DOUBLE_EQ(copy->y, face->y + c.dy * v.d) << v.symbol << " " << c.name;
    }
  }
}

TEST_F(BorderTextTest, NumberLabelsWriteOnlyChangedValues) {
  // BorderText4 takes strings and BorderText5 takes a stone kind as well, so both have tests of
  // their own.
  for (const char* symbol : {"BorderText", "BorderText2", "BorderText3"}) {
    checkNumberLabel(make<BorderText>(symbol), symbol);
  }
}

TEST_F(BorderTextTest, TextLabelWritesOnlyChangedTexts) {
  auto* label = make<BorderText>("BorderText4");
  EXPECT_EQ(label->shownText(), "-999");
  label->setText("地下3F");
  EXPECT_EQ(texts(*label, "money1"), nine("地下3F"));
  field(*label, "money9")->setText("x");
  label->setText("地下3F");
  EXPECT_EQ(field(*label, "money9")->text(), "x");
  // An empty text is a change like any other and must clear all nine fields.
  label->setText("");
  EXPECT_EQ(texts(*label, "money1"), nine(""));
}

TEST_F(BorderTextTest, StartValueItselfIsTakenAsUnchanged) {
  auto* label = make<BorderText>("BorderText2");
  // Equal to the remembered start value, so the write is skipped and the fields keep their empty
  // layout text.
  label->setText(-999);
  EXPECT_EQ(texts(*label, "money1"), nine(""));
}

TEST_F(BorderTextTest, NumbersShowTheirShortestDecimalText) {
  // Whole numbers come without a decimal point or exponent, so 1e7 is 10000000, and fractions
  // without rounding noise, so 0.1 stays 0.1.
  const std::pair<double, const char*> cases[] = {
      {0, "0"},     {-0.0, "0"},       {7, "7"},     {999999, "999999"},  {2.5, "2.5"},
      {-12, "-12"}, {1e7, "10000000"}, {0.1, "0.1"}, {1234.75, "1234.75"}};
  auto* label = make<BorderText>("BorderText3");
  for (const auto& [v, text] : cases) {
    label->setText(v);
    EXPECT_EQ(field(*label, "money1")->text(), text) << v;
    EXPECT_EQ(field(*label, "money8")->text(), text) << v;
  }
}

TEST_F(BorderTextTest, UnitMarkSitsLeftOfTheMeasuredNumber) {
  auto* label = make<BorderText>("BorderText");
  const TextField* face = field(*label, "money1");
  label->setText(5);
  const double narrowWidth = face->textWidth();
  EXPECT_GT(narrowWidth, 0);
  // With a measured width of 60 the mark would sit at -30 - 15 = -45. The width has to be taken
  // after the new text is in, or the mark would follow the old number.
  EXPECT_DOUBLE_EQ(label->tani()->x, -(narrowWidth / 2) - 15);

  label->setText(123456);
  const double wideWidth = face->textWidth();
  EXPECT_GT(wideWidth, narrowWidth);
  EXPECT_DOUBLE_EQ(label->tani()->x, -(wideWidth / 2) - 15);
}

TEST_F(BorderTextTest, StoneLabelShowsTheKindsFaceAndMarkAndAlwaysRewrites) {
  auto* label = make<BorderText>("BorderText5");
  // Ends on the kind it began with, after the others, so a face left visible from an earlier call
  // is caught. The number stays 20 throughout, so a skip based on the value alone would fail here.
  for (int kind : {2, 3, 1, 2}) {
    SCOPED_TRACE(kind);
    label->setText(20, kind);
    for (int k = 1; k <= 3; ++k) {
      EXPECT_EQ(field(*label, "center" + std::to_string(k))->visible, k == kind);
    }
    const std::string face = "center" + std::to_string(kind);
    EXPECT_EQ(texts(*label, face), nine("20"));
    EXPECT_EQ(label->tani()->currentFrame(), kind);
    // The mark has one frame per kind, so it must stand still or it would run on to another kind's
    // picture.
    EXPECT_FALSE(label->tani()->isPlaying());
    EXPECT_DOUBLE_EQ(label->tani()->x, -(field(*label, face)->textWidth() / 2) - 15);
    EXPECT_EQ(label->value, 20);
  }
  // The same value and kind again still rewrites.
  field(*label, "money4")->setText("x");
  // Both the face and one outline copy are spoiled, as either could be skipped separately.
  field(*label, "center2")->setText("x");
  label->setText(20, 2);
  EXPECT_EQ(texts(*label, "center2"), nine("20"));
}

}  // namespace
