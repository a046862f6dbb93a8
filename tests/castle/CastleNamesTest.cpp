#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "castle/CastleFixture.h"
#include "harness/Harness.h"
#include "platform/display/Clip.h"
#include "platform/display/TextField.h"

namespace {

// The castle's names by rank (entry 0 empty), from the one file every layout
// that names a castle is made from.
std::vector<std::string> castleNames() {
  std::ifstream in(std::filesystem::path(ZEMO_SOURCE_ASSETS) / "library" / "castle_names.txt");
  std::vector<std::string> names{""};
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) names.push_back(line);
  }
  return names;
}

// The one text of a clip's children that its current frame shows.
std::string shownText(const platform::Clip& clip) {
  std::string shown;
  for (int i = 0; i < clip.numChildren(); ++i) {
    const auto* t = dynamic_cast<const platform::TextField*>(clip.childAt(i));
    if (t && t->visible) shown += t->text();
  }
  return shown;
}

}  // namespace

TEST(CastleNames, HeaderStrengtheningPopupAndEndingNameEveryRankAlike) {
  const auto names = castleNames();
  ASSERT_EQ(names.size(), 11u);

  // The header and the strengthening-complete popup show this label.
  auto label = Harness::library().createAs<platform::Clip>("CastleNameLabel");
  ASSERT_NE(label, nullptr);
  // The ending's parade shows each rank's castle under its rank.
  auto ending = Harness::library().createAs<platform::Clip>("ED_IN");
  ASSERT_NE(ending, nullptr);
  const char* digits[] = {"", "１", "２", "３", "４", "５", "６", "７", "８", "９", "１０"};
  for (int rank = 1; rank <= 10; ++rank) {
    SCOPED_TRACE(rank);
    label->gotoAndStop(rank);
    EXPECT_EQ(shownText(*label), names[rank]);
    auto* parade =
        dynamic_cast<platform::TextField*>(ending->child("parade_label" + std::to_string(rank)));
    ASSERT_NE(parade, nullptr);
    EXPECT_EQ(parade->text(), std::string("城ランク") + digits[rank] + "\r" + names[rank]);
  }
  // The king remembers the first castle by its name.
  bool kingSaysIt = false;
  for (int i = 0; i < ending->numChildren(); ++i) {
    const auto* t = dynamic_cast<const platform::TextField*>(ending->childAt(i));
    if (t && t->text().find("はじめは\r" + names[1] + "\r") != std::string::npos) kingSaysIt = true;
  }
  EXPECT_TRUE(kingSaysIt);
}

TEST(CastleNames, HeaderShowsTheNameOfTheStoredRank) {
  CastleFixture fx({{"shiroRank", 7}});
  auto* label = fx.gs->header->childAs<platform::Clip>("shiro_name");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(shownText(*label), castleNames()[7]);
}
