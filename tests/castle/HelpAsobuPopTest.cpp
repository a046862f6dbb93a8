/*
 * Checks the castle's help popup and its list of other apps by tapping their buttons. Help buttons
 * must lead to the page of the same number, and app buttons must open one browser address built
 * from the game's domain and the app's id. An id that is not a plain name has to be refused with
 * the NG sound before anything is opened.
 */
#include <gtest/gtest.h>

#include "castle/AsobuPop.h"
#include "castle/CastleFixture.h"
#include "castle/HelpPop.h"
#include "platform/net/BrowserOpener.h"

TEST(HelpPopTopics, EachTopicButtonShowsItsOwnPage) {
  CastleFixture c;
  c.passBanner();
  const int ng = c.plays("NGSound");
  ASSERT_TRUE(c.h.tap("siro_haikei.look1.help_btn"));
  EXPECT_EQ(c.plays("NGSound"), ng);
  HelpPop& p = *c.gs->helpPop;
  ASSERT_TRUE(p.isOpen());
  EXPECT_FALSE(p.shosai->visible);
  // One clip holds all the topic pages, its frame being the topic number, so it can be looked up
  // once for the whole loop.
  auto* page = p.find("shosai._in")->asClip();
  for (int n = 1; n <= HelpPop::kTopics; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(p.find("btn" + std::to_string(n))->asClip()->currentFrame(), n);
    ASSERT_TRUE(c.h.tap("helpPop.btn" + std::to_string(n)));
    EXPECT_TRUE(p.shosai->visible);
    EXPECT_EQ(page->currentFrame(), n);
    ASSERT_TRUE(c.h.tap("helpPop.shosai.close_btn"));
    EXPECT_FALSE(p.shosai->visible);
  }
}

TEST(AsobuPopApps, EachButtonOpensItsAppPageWithTheScheme) {
  CastleFixture c;
  c.m().ads().checkOKFlg = 1;  // the backdrop shows the button once the banner has loaded
  c.m().toGame(false);
  c.h.settle();
  // The second toGame brings a new visit, so c.gs must be pointed at its scene before the fixture
  // is used further.
  c.gs = c.m().gameScene();
  c.passBanner();
  ASSERT_TRUE(c.h.tap("siro_haikei.look1.asobu_btn"));
  AsobuPop& p = *c.gs->asobuPop;
  ASSERT_TRUE(p.isOpen());
  const auto& apps = c.m().otherApps();
  ASSERT_EQ(apps.size(), 7u);
  for (int n = 1; n <= AsobuPop::kApps; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(p.find("btn" + std::to_string(n) + ".icon")->asClip()->currentFrame(), n);
    EXPECT_EQ(c.text("asobuPop.btn" + std::to_string(n) + ".label"), apps[n - 1].title);
    ASSERT_TRUE(c.h.tap("asobuPop.btn" + std::to_string(n)));
    // Exactly one address per tap. Buttons count from 1 and the list from 0, so button 1 belongs
    // to apps[0].
    ASSERT_EQ(c.opened.size(), static_cast<size_t>(n));
    const std::string url = c.opened.back();
    EXPECT_EQ(url, "http://" + c.m().domain() + "/" + apps[n - 1].id);
    EXPECT_TRUE(platform::BrowserOpener::isOpenable(url));
  }
}

TEST(AsobuPopApps, AnIdThatIsNotAPlainNameOpensNothing) {
  CastleFixture c;
  AsobuPop& p = *c.gs->asobuPop;
  for (const std::string id : {"", "..", "evil.example/x", "a?b=1", "a b", "rq-zemo#x", "@host"}) {
    SCOPED_TRACE(id);
    c.m().setOtherApp(1, {id, c.m().otherApps()[0].title});
    const int ng = c.plays("NGSound");
    // The handler is called directly because the popup is never opened here. Entry 1 is replaced
    // on each pass, keeping its title, so the id is all that varies.
    p._btn(1);
    EXPECT_EQ(c.plays("NGSound"), ng + 1);
  }
  EXPECT_TRUE(c.opened.empty());
  // Dots, underscores, hyphens and digits inside a name are accepted, so the check does not turn
  // away ordinary ids.
  c.m().setOtherApp(1, {"rq-a.b_c-9", c.m().otherApps()[0].title});
  p._btn(1);
  ASSERT_EQ(c.opened.size(), 1u);
  EXPECT_EQ(c.opened[0], "http://" + c.m().domain() + "/rq-a.b_c-9");
}
