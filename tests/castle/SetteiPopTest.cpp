/*
 * Drives the settings popup by taps and direct calls, and checks that a choice shows in the marks
 * on its buttons, in the running game and in the store named zemo. A test builds its own fixture,
 * seeded with a saved review state where it needs one, and calls open() before touching the popup.
 * Checks that build a new Store read what is on disk, while those through state().save() read the
 * live save; the review test relies on the two differing.
 */
#include <gtest/gtest.h>

#include "castle/CastleFixture.h"
#include "castle/SetteiPop.h"

namespace {

struct Settei : CastleFixture {
  using CastleFixture::CastleFixture;
  SetteiPop& pop() { return *gs->setteiPop; }
  // The assertions need a function that returns void; a failure here leaves open() but does not by
  // itself end the calling test.
  void open() {
    passBanner();
    ASSERT_TRUE(h.tap("fotter.settei_btn"));
    ASSERT_TRUE(pop().isOpen());
  }
  bool marked(const std::string& button) { return pop().find(button + ".kotti")->visible; }
  int speedLook() { return gs->find("header.speed_btn")->asClip()->currentFrame(); }
};

}  // namespace

TEST(SetteiPopOptions, EachChoiceIsWrittenAtOnceAndMovesItsMark) {
  struct Case {
    std::string button, key;
    int value;
    std::string marked, unmarked;
  };
  // The rows run on one popup and build on each other. Each pair starts with choice 1 marked, so
  // choice 2 is tapped first; tapping 1 first would change nothing and prove nothing.
  const std::vector<Case> cases = {
      {"sound2", "soundNg", 1, "sound2", "sound1"},
      {"sound1", "soundNg", 0, "sound1", "sound2"},
      {"soubi_sokudo2", "soubi_sokudo", 1, "soubi_sokudo2", "soubi_sokudo1"},
      {"soubi_sokudo1", "soubi_sokudo", 0, "soubi_sokudo1", "soubi_sokudo2"},
      {"boken_sokudo2", "boken_sokudo", 1, "boken_sokudo2", "boken_sokudo1"},
      {"boken_sokudo1", "boken_sokudo", 0, "boken_sokudo1", "boken_sokudo2"},
      {"tuibi2", "tuibiNg", 1, "tuibi2", "tuibi1"},
      {"tuibi1", "tuibiNg", 0, "tuibi1", "tuibi2"},
  };
  Settei c;
  c.open();
  for (const std::string pair : {"sound", "soubi_sokudo", "boken_sokudo", "tuibi"}) {
    EXPECT_TRUE(c.marked(pair + "1"));
    EXPECT_FALSE(c.marked(pair + "2"));
    EXPECT_EQ(c.pop().find(pair + "1")->asClip()->currentFrame(), 1);
    EXPECT_EQ(c.pop().find(pair + "2")->asClip()->currentFrame(), 2);
  }
  for (const Case& k : cases) {
    SCOPED_TRACE(k.button);
    ASSERT_TRUE(c.h.tap("setteiPop." + k.button));
    // A new Store is built for each row with no tick called in between, so the value must have
    // been written by the tap itself.
    EXPECT_EQ(platform::Store("zemo", c.h.dataDir()).getInt(k.key), k.value);
    EXPECT_TRUE(c.marked(k.marked));
    EXPECT_FALSE(c.marked(k.unmarked));
  }
}

TEST(SetteiPopOptions, SoundOffSilencesTheEffectsAndOnBringsThemBack) {
  Settei c;
  c.open();
  // Without a volume above 0 at the start, the zero after the tap would say nothing.
  ASSERT_GT(c.m().sound().clickVolume, 0);
  ASSERT_TRUE(c.h.tap("setteiPop.sound2"));
  EXPECT_EQ(c.m().sound().clickVolume, 0);
  EXPECT_EQ(c.m().sound().musicVolume, 0);
  ASSERT_TRUE(c.h.tap("setteiPop.sound1"));
  EXPECT_GT(c.m().sound().clickVolume, 0);
  EXPECT_GT(c.m().sound().musicVolume, 0);
}

TEST(SetteiPopOptions, VillagerSpeedReachesTheHeaderAtOnceAndOpeningRestoresTheStoredOne) {
  Settei c;
  c.open();
  ASSERT_TRUE(c.h.tap("setteiPop.soubi_sokudo2"));
  EXPECT_EQ(c.gs->speedFlg, 1);
  EXPECT_EQ(c.speedLook(), 2);
  ASSERT_TRUE(c.h.tap("setteiPop.close_btn"));
  // The header switch lasts the visit; the settings set the stored speed again.
  ASSERT_TRUE(c.h.tap("header.speed_btn"));
  EXPECT_EQ(c.gs->speedFlg, 0);
  ASSERT_TRUE(c.h.tap("fotter.settei_btn"));
  // The tap on soubi_sokudo2 stored 1 and the header switch changed only the running flag to 0, so
  // opening alone brings it back from 0 to 1.
  EXPECT_EQ(c.gs->speedFlg, 1);
  EXPECT_EQ(c.speedLook(), 2);
}

TEST(SetteiPopReview, BadgeShowsUntilTheReviewWasSentAndOnlyOnceTheBannerLoaded) {
  struct Case {
    int review;
    bool sinsa, badge;
  };
  // With the flag set, review states 0 and 9 show the badge and 1 and 2 hide it. The last row
  // repeats state 0 with the flag clear, which is enough to hide it.
  for (const Case k : {Case{0, true, true}, Case{9, true, true}, Case{1, true, false},
                       Case{2, true, false}, Case{0, false, false}}) {
    SCOPED_TRACE(testing::Message() << k.review << " " << k.sinsa);
    Settei c({{"review", k.review}});
    c.m().ads().checkOKFlg = k.sinsa ? 1 : 0;
    c.open();
    EXPECT_EQ(c.pop().find("review_mc")->visible, k.badge);
  }
}

TEST(SetteiPopReview, ReviewButtonMovesADeclinedOrNewStateToSentWithoutAWriteAndSharing) {
  // States 0 and 9 both become 1, while 2 stays 2, so a later state is not set back.
  for (const auto& [before, after] : {std::pair{0, 1}, std::pair{9, 1}, std::pair{2, 2}}) {
    SCOPED_TRACE(before);
    Settei c({{"review", before}});
    c.m().ads().checkOKFlg = 1;
    c.open();
    c.pop()._review_btn();
    EXPECT_FALSE(c.pop().find("review_mc")->visible);
    EXPECT_EQ(c.m().state().save().getInt("review"), after);
    // The disk still holds the old state here; only the live save has moved on.
    EXPECT_EQ(platform::Store("zemo", c.h.dataDir()).getInt("review"), before);
    ASSERT_EQ(c.opened.size(), 1u);
    EXPECT_NE(c.opened[0].find("/api_v1/review.php"), std::string::npos);
    // Sharing from the settings carries no line of the conversation.
    c.pop()._tw_btn();
    ASSERT_EQ(c.opened.size(), 2u);
    EXPECT_NE(c.opened[1].find("/api_v1/tw_ver2.php"), std::string::npos);
    // The parameter with its equals sign is 8 characters long, so finding it as the last 8 shows
    // that its value is empty.
    EXPECT_EQ(c.opened[1].substr(c.opened[1].size() - 8), "&in_msg=");
  }
}
