#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "castle/CastleFixture.h"
#include "castle/SetteiPop.h"
#include "castle/SoubiPop.h"
#include "platform/share/ScriptedShare.h"

namespace {

const std::string kOpening = "王様「樹齢千年の木で作ったこんぼうである」勇者「しょぼ・・」";
const std::string kAppPage = "http://promo.zemo.invalid/rq-zemo";

// The castle on the phone profile whose share sheet is the scripted one.
struct ShareCastle : CastleFixture {
  explicit ShareCastle(Keys save = {}, const std::vector<nlohmann::json>& heroes = {})
      : CastleFixture(save, heroes, "ios-tall") {}
  platform::ScriptedShare& share() { return static_cast<platform::ScriptedShare&>(*h.share); }
  // Ticks until the box of conversation state `stat` is up with its button.
  bool boxUp(int stat) {
    return h.tickUntil(
        [&] { return gs->stat == stat && gs->msg_mc->visible && gs->tw_btn->visible; }, 1000);
  }
  int sharePagesOpened() const {
    int n = 0;
    for (const auto& u : opened) n += u.find("/api_v1/tw_ver2.php") != std::string::npos;
    return n;
  }
};

}  // namespace

// Each conversation line goes to the sheet under the fixed opening line, with
// the app's page and the picture of whoever the line is about.
TEST(CastleShareSheet, EachConversationStateSharesItsLineWithItsPicture) {
  ShareCastle c;
  Main& m = c.m();
  const std::string villagerLook = "F-" + std::to_string(c.mura().murabitoNo) + "-1";
  struct Row {
    int stat;
    std::string picture;
    // Moves the conversation on to the next row's state.
    std::vector<std::string> next;
  };
  const std::vector<Row> rows = {
      {1, "King-1", {"msg_mc", "soubiPop.list1", "soubiPop.kakunin.ok_btn"}},
      {2, "Y-1-5", {"msg_mc"}},
      {3, "Y-1-5", {"msg_mc"}},
      {5, villagerLook, {}},
  };
  c.passBanner();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.stat);
    ASSERT_TRUE(c.boxUp(row.stat));
    const size_t before = c.share().launched().size();
    ASSERT_TRUE(c.h.tap("tw_btn"));
    ASSERT_EQ(c.share().launched().size(), before + 1);
    const auto& shared = c.share().launched().back();
    EXPECT_EQ(shared.text, kOpening + "\n-------------------\n" + c.msgText());
    EXPECT_EQ(shared.urls, std::vector<std::string>{kAppPage});
    ASSERT_EQ(shared.images.size(), 1u);
    EXPECT_EQ(shared.images[0]->name(), row.picture);
    for (const auto& path : row.next) ASSERT_TRUE(c.h.tap(path)) << path;
  }
  // The equipment's picture is the very icon the castle shows.
  EXPECT_EQ(c.share().launched()[1].images[0], m.pictures().getSoubiBitMapDataIcon(1));
  EXPECT_EQ(c.sharePagesOpened(), 0);
  EXPECT_EQ(c.share().sheetsHeld(), 1);  // one sheet at a time

  std::vector<nlohmann::json> heroes;
  for (int n = 1; n <= 4; ++n)
    heroes.push_back({{"murabitoNo", n}, {"soubiNo", 1}, {"soubiRank", 0}, {"murabitoLv", 1}});
  ShareCastle full({{"yushaNum", 4}}, heroes);
  full.passBanner();
  ASSERT_TRUE(full.boxUp(6));
  ASSERT_TRUE(full.h.tap("tw_btn"));
  ASSERT_EQ(full.share().launched().size(), 1u);
  EXPECT_EQ(full.share().launched()[0].text, kOpening + "\n-------------------\n" + full.msgText());
  ASSERT_EQ(full.share().launched()[0].images.size(), 1u);
  EXPECT_EQ(full.share().launched()[0].images[0]->name(), "Minister-1");
}

// The settings' share sends the fixed line alone with the share picture,
// made on the first share and the same one afterwards; each share replaces
// the sheet before it.
TEST(CastleShareSheet, SettingsShareUsesTheSharePictureMadeOnce) {
  ShareCastle c;
  c.passBanner();
  EXPECT_EQ(c.gs->SNSBIT, nullptr);
  ASSERT_TRUE(c.h.tap("fotter.settei_btn"));
  ASSERT_TRUE(c.h.tap("setteiPop.tw_btn"));
  ASSERT_TRUE(c.h.tap("setteiPop.tw_btn"));
  const auto& launched = c.share().launched();
  ASSERT_EQ(launched.size(), 2u);
  for (const auto& shared : launched) {
    EXPECT_EQ(shared.text, kOpening + "\n");
    EXPECT_EQ(shared.urls, std::vector<std::string>{kAppPage});
    ASSERT_EQ(shared.images.size(), 1u);
    EXPECT_EQ(shared.images[0]->name(), "SNSBIT");
    EXPECT_EQ(shared.images[0], c.gs->SNSBIT);
  }
  EXPECT_EQ(c.share().sheetsMade(), 2);
  EXPECT_EQ(c.share().sheetsHeld(), 1);
  EXPECT_EQ(c.sharePagesOpened(), 0);
}

// A sheet that refuses any step leaves nothing shared and nothing shown: no
// share page in the browser instead, and the castle plays on.
TEST(CastleShareSheet, AFailingStepIsSwallowed) {
  using Step = platform::ScriptedShare::Step;
  for (Step fail : {Step::kCreate, Step::kClear, Step::kSetText, Step::kAddUrl, Step::kAddImage,
                    Step::kLaunch}) {
    SCOPED_TRACE(static_cast<int>(fail));
    ShareCastle c;
    c.share().failAt = fail;
    c.passBanner();
    ASSERT_TRUE(c.boxUp(1));
    ASSERT_TRUE(c.h.tap("tw_btn"));
    ASSERT_TRUE(c.h.tap("fotter.settei_btn"));
    ASSERT_TRUE(c.h.tap("setteiPop.tw_btn"));
    ASSERT_TRUE(c.h.tap("setteiPop.close_btn"));
    c.h.tick(2);
    EXPECT_TRUE(c.share().launched().empty());
    EXPECT_EQ(c.sharePagesOpened(), 0);
    EXPECT_FALSE(c.gs->setteiPop->isOpen());
    ASSERT_TRUE(c.h.tap("msg_mc"));
    EXPECT_TRUE(c.gs->soubiPop->isOpen());
  }
}

// Leaving the castle releases its sheet: an outcome still to come finds no
// screen to call.
TEST(CastleShareSheet, TheSheetGoesWithTheCastleScreen) {
  ShareCastle c;
  c.share().completeOnLaunch = false;
  c.passBanner();
  ASSERT_TRUE(c.boxUp(1));
  ASSERT_TRUE(c.h.tap("tw_btn"));
  ASSERT_EQ(c.share().sheetsHeld(), 1);
  c.m().toTitle(false);
  ASSERT_TRUE(c.h.settle());
  ASSERT_EQ(c.m().gameScene(), nullptr);
  EXPECT_EQ(c.share().sheetsHeld(), 0);
  c.share().complete(true);
  c.h.tick(2);
  EXPECT_EQ(c.share().launched().size(), 1u);
}
