#include <gtest/gtest.h>

#include <algorithm>

#include "platform/display/Shape.h"
#include "platform/net/WebFixture.h"

using Fault = promo::PromoServer::Fault;

class WebViewTest : public ::testing::Test, public WebFixture {
 protected:
  static constexpr const char* kFooter = "/ad/zemo/zemo_fotter.php?app_id=79&v_no=1.0.0&xram=7";
  bool asked(const std::string& path) const {
    const auto log = server->requests();
    return std::find(log.begin(), log.end(), path) != log.end();
  }
};

TEST_F(WebViewTest, PageTitleAndPicturesThenOneCompletion) {
  bool pictureBeforeComplete = false, styleBeforeComplete = false;
  view->onComplete = [&] {
    ++completes;
    pictureBeforeComplete = asked("/img/King-1.png");
    styleBeforeComplete = asked("/css/promo.css");
  };
  view->setViewport({0, 860, 640, 100});
  view->load(url(kFooter));
  EXPECT_TRUE(view->loading());
  EXPECT_EQ(completes + errors, 0);  // nothing before the pump
  settle();
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(errors, 0);
  EXPECT_TRUE(pictureBeforeComplete);
  EXPECT_TRUE(styleBeforeComplete);
  EXPECT_EQ(view->title(), "ゼモの城 お知らせ");
  EXPECT_EQ(titles, std::vector<std::string>{"ゼモの城 お知らせ"});
  EXPECT_EQ(view->location(), url(kFooter));
  EXPECT_FALSE(view->loading());
  EXPECT_EQ(view->loadNumber(), 1);
}

// Every fault ends a load in exactly one notice: an error, or for a 404
// page with a body a completion whose title the advert check rejects.
TEST_F(WebViewTest, EveryFaultGivesExactlyOneNotice) {
  struct Case {
    const char* name;
    Fault fault;
    std::string address;  // a path on the server, or a whole address
    bool completes;
    const char* title;
  };
  const Case cases[] = {
      {"404 page", Fault::kNotFound, kFooter, true, "404 Not Found"},
      {"not-found title", Fault::kNotFoundTitle, kFooter, true, "ページが見つかりません"},
      {"500", Fault::kServerError, kFooter, false, ""},
      {"oversize", Fault::kOversize, kFooter, false, ""},
      {"wrong type", Fault::kWrongType, kFooter, false, ""},
      {"redirect to file", Fault::kRedirectToFile, kFooter, false, ""},
      {"redirect loop", Fault::kRedirectLoop, kFooter, false, ""},
      {"file scheme", Fault::kNone, "file:///etc/passwd", false, ""},
      {"data scheme", Fault::kNone, "data:text/html,<title>x</title>", false, ""},
      {"javascript scheme", Fault::kNone, "javascript:alert(1)", false, ""},
      {"about scheme", Fault::kNone, "about:blank", false, ""},
      {"other host", Fault::kNone, "http://example.com/", false, ""},
      {"host as prefix", Fault::kNone, "http://127.0.0.1.example.com/", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server->setFault(c.fault);
    completes = errors = 0;
    view->load(c.address[0] == '/' ? url(c.address) : c.address);
    settle();
    EXPECT_EQ(completes, c.completes ? 1 : 0);
    EXPECT_EQ(errors, c.completes ? 0 : 1);
    if (c.completes) {
      EXPECT_EQ(view->title(), c.title);
    }
    EXPECT_FALSE(view->loading());
  }
}

TEST_F(WebViewTest, RefusedConnectionIsOneError) {
  const std::string address = url(kFooter);
  server->stop();
  view->load(address);
  settle();
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(completes, 0);
}

// A held answer never holds the tick; the load finishes once it is let go.
TEST_F(WebViewTest, HeldPageWaitsWithoutBlockingAndCompletesOnRelease) {
  server->hold();
  view->load(url(kFooter));
  ASSERT_TRUE(pumpUntil([&] { return server->held() == 1; }));
  for (int i = 0; i < 20; ++i) net.pump();
  EXPECT_TRUE(view->loading());
  EXPECT_EQ(completes + errors, 0);
  server->release();
  settle();
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(errors, 0);
}

TEST_F(WebViewTest, OnlyTheLatestLoadIsHeardFrom) {
  view->load(url("/ad/zemo/zemo_icon.php?bgcolor=808080"));
  view->load(url(kFooter));
  settle();
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(titles, std::vector<std::string>{"ゼモの城 お知らせ"});
  EXPECT_EQ(view->loadNumber(), 2);

  view->load(url("/rq-zemo"));
  view->stop();
  settle();
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(errors, 0);
  EXPECT_FALSE(view->loading());

  // A notice already waiting is dropped by a newer load too.
  view->load("file:///x");
  view->load(url(kFooter));
  settle();
  EXPECT_EQ(errors, 0);
  EXPECT_EQ(completes, 2);
}

// Touches inside a shown view are the view's; a tap on a link asks before
// it goes, and a cancelled one goes nowhere.
TEST_F(WebViewTest, TapOnALinkAsksAndTheGameNeverSeesTheTouch) {
  auto* game =
      stage.addChild(std::make_unique<platform::Shape>(platform::Rect{0, 0, 640, 960}, 0x336633));
  int gameTouches = 0;
  game->addTouchListener([&](platform::TouchEvent&) { ++gameTouches; });

  view->setViewport({0, 860, 640, 100});
  view->load(url(kFooter));
  settle();
  ASSERT_EQ(completes, 1);

  std::vector<std::string> asks;
  bool allow = false;
  view->onLocationChanging = [&](const std::string& to) {
    asks.push_back(to);
    return allow;
  };
  auto tap = [&](double x, double y) {
    stage.input().down(x, y);
    stage.input().move(x + 1, y);
    stage.input().up(x + 1, y);
  };
  tap(30, 900);  // the king's picture inside the link
  ASSERT_EQ(asks, std::vector<std::string>{url("/rq-zemo")});
  EXPECT_EQ(gameTouches, 0);
  EXPECT_EQ(view->loadNumber(), 1);
  EXPECT_EQ(view->location(), url(kFooter));

  allow = true;
  tap(30, 900);
  EXPECT_EQ(view->location(), url("/rq-zemo"));
  settle();
  EXPECT_EQ(completes, 2);
  EXPECT_EQ(view->title(), "ゼモの城");

  tap(30, 500);  // outside the view: the game's
  EXPECT_EQ(gameTouches, 3);
  view->setViewport({});  // hidden: neither drawn nor touched
  tap(30, 900);
  EXPECT_EQ(gameTouches, 6);
  EXPECT_EQ(asks.size(), 2u);
}

// Whatever a page links or shows, nothing is asked outside the given hosts
// and nothing but http; refused links are not even offered for a decision.
TEST_F(WebViewTest, NothingIsAskedOutsideTheGivenHosts) {
  std::vector<std::string> wire;
  client.onAsk = [&](const std::string& u) { wire.push_back(u); };
  std::vector<std::string> asks;
  view->onLocationChanging = [&](const std::string& to) {
    asks.push_back(to);
    return true;
  };
  view->setViewport({0, 0, 640, 400});
  for (Fault f : {Fault::kNone, Fault::kRedirectToFile, Fault::kRedirectLoop, Fault::kNotFound}) {
    server->setFault(f);
    view->load(url(kFooter));
    settle();
  }
  server->setFault(Fault::kJavascriptLink);
  for (int link = 0; link < 7; ++link) {
    view->load(url(kFooter));
    settle();
    stage.input().down(20, link * 30 + 15);
    stage.input().up(20, link * 30 + 15);
    settle();
  }
  EXPECT_EQ(asks,
            (std::vector<std::string>{"http://example.com/", "http://127.0.0.1.example.com/"}));
  ASSERT_FALSE(wire.empty());
  for (const std::string& u : wire) {
    EXPECT_EQ(u.rfind(server->origin() + "/", 0), 0u) << u;
  }
}
