#include "promo/Ad.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "platform/net/WebFixture.h"

namespace {

constexpr const char* kFooter = "/ad/zemo/zemo_fotter.php";

// One slot on the real promotion server and web layer, with the manual clock
// moved a second at a time, the network settled after every tick, and the
// notices and browser openings written down.
struct AdTest : WebFixture, Ad::Owner, ::testing::Test {
  AdTest()
      : browser([this](const std::string& u) {
          opened.push_back(u);
          return true;
        }) {}

  void callBackAdOK(int) override { notices.push_back('+'); }
  void callBackAdNG(int) override { notices.push_back('-'); }
  bool adChudan() const override { return background; }

  Ad& make(const std::string& path = kFooter) {
    env.emplace(Ad::Env{stage, layer, browser, random, server->host()});
    ad = std::make_unique<Ad>(*this, *env, server->origin() + path + "?app_id=79&v_no=1.0.0", 10);
    return *ad;
  }
  // Seconds of the slot's timer.
  void seconds(int n) {
    for (int i = 0; i < n; ++i) {
      clock.advance(1000);
      stage.tick();
      settle();
    }
  }
  int loads() const {
    const auto r = server->requests();
    return int(std::count_if(r.begin(), r.end(),
                             [](const std::string& q) { return q.rfind(kFooter, 0) == 0; }));
  }
  std::string takeNotices() { return std::exchange(notices, {}); }

  platform::BrowserOpener browser;
  GameRandom random{7};
  std::optional<Ad::Env> env;
  std::unique_ptr<Ad> ad;
  std::string notices;
  std::vector<std::string> opened;
  bool background = false;
};

}  // namespace

// A fresh slot loads when started and comes on screen only once a good page
// has completed; it then reloads every period of foreground time, the count
// standing still in the background.
TEST_F(AdTest, StartedSlotLoadsShowsAndReloadsOnForegroundSeconds) {
  Ad& a = make();
  a._setBand(Ad::Edge::kDisplayFotter, 60, false);
  EXPECT_EQ(loads(), 0);
  a._start();
  EXPECT_FALSE(a.shown());
  settle();
  EXPECT_TRUE(a.shown());
  EXPECT_EQ(takeNotices(), "+");
  EXPECT_EQ(a.timeStamp, clock.epochSeconds());
  EXPECT_EQ(a.adUrl_ram.rfind(a.adUrl + "&xram=", 0), 0u);

  seconds(59);
  EXPECT_EQ(loads(), 1);
  background = true;
  seconds(100);
  EXPECT_EQ(loads(), 1);
  background = false;
  seconds(1);
  EXPECT_EQ(loads(), 2);
  EXPECT_TRUE(a.shown());
  seconds(60);
  EXPECT_EQ(loads(), 3);
}

// A failed slot is hidden and tried again every 10 seconds, but only while it
// is started and the app is in the foreground.
TEST_F(AdTest, FailedSlotRetriesEveryTenSecondsOnlyWhileStartedInForeground) {
  server->setFault(promo::PromoServer::Fault::kNotFound);
  Ad& a = make();
  a._setBand(Ad::Edge::kDisplayFotter, 60, false);
  a._start();
  settle();
  EXPECT_EQ(a.ngFlg, 1);
  EXPECT_FALSE(a.shown());
  EXPECT_EQ(takeNotices(), "-");
  seconds(9);
  EXPECT_EQ(loads(), 1);
  seconds(1);
  EXPECT_EQ(loads(), 2);
  background = true;
  seconds(30);
  EXPECT_EQ(loads(), 2);
  background = false;
  a._stop();
  seconds(30);
  EXPECT_EQ(loads(), 2);

  // The server mends: the next start loads at once and shows the page.
  server->setFault(promo::PromoServer::Fault::kNone);
  takeNotices();
  a._start();
  settle();
  EXPECT_EQ(loads(), 3);
  EXPECT_TRUE(a.shown());
  EXPECT_EQ(takeNotices(), "+");
}

// A stopped slot never reloads however long it waits; started again it shows
// its old page at once and reloads at the next tick, its count being past due.
TEST_F(AdTest, StoppedSlotKeepsItsPageAndReloadsOnlyWhenStartedAgain) {
  Ad& a = make();
  a._setBand(Ad::Edge::kDisplayFotter, 60, false);
  a._start();
  settle();
  a._stop();
  EXPECT_FALSE(a.shown());
  seconds(300);
  EXPECT_EQ(loads(), 1);
  EXPECT_GE(a.timerCnt, 300);
  takeNotices();
  a._start();
  EXPECT_TRUE(a.shown());
  EXPECT_EQ(takeNotices(), "+");
  EXPECT_EQ(loads(), 1);
  seconds(1);
  EXPECT_EQ(loads(), 2);
  EXPECT_TRUE(a.shown());
}

// A page that completes while the slot is paused stays hidden until resumed.
TEST_F(AdTest, CompletionWhilePausedStaysHiddenUntilResumed) {
  Ad& a = make();
  a._setBand(Ad::Edge::kDisplayFotter, 60, false);
  a._start();
  a._chudan();
  settle();
  EXPECT_EQ(a.compFlg, 1);
  EXPECT_FALSE(a.shown());
  EXPECT_EQ(takeNotices(), "--");
  a._onActive();
  EXPECT_TRUE(a.shown());
  EXPECT_EQ(takeNotices(), "+");
}

// Pausing and resuming many times leaves one timer: the reload still comes
// after 60 counted seconds, not sooner.
TEST_F(AdTest, PauseAndResumeKeepOneTimer) {
  Ad& a = make();
  a._setBand(Ad::Edge::kDisplayFotter, 60, false);
  a._start();
  settle();
  for (int i = 0; i < 5; ++i) {
    a._chudan();
    a._onActive();
    a._start();
  }
  seconds(59);
  EXPECT_EQ(loads(), 1);
  EXPECT_EQ(a.timerCnt, 59);
  seconds(1);
  EXPECT_EQ(loads(), 2);
}

// A reload while the previous load is still on its way: only the new load's
// notice counts, once.
TEST_F(AdTest, ReloadDuringALoadHearsOnlyTheNewLoad) {
  Ad& a = make();
  a._setBand(Ad::Edge::kDisplayFotter, 60, false);
  server->hold();
  a._start();
  net.pump();
  a._reload();
  server->release();
  settle();
  EXPECT_EQ(takeNotices(), "+");
  EXPECT_EQ(a.compFlg, 1);
  EXPECT_EQ(a.ngFlg, 0);
  EXPECT_EQ(a.view().location(), a.adUrl_ram);
}

TEST(AdTitle, NotFoundMarkersAnywhereAndEmptyFail) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"", true},
      {"404 Not Found", true},
      {"Not Found", true},
      {"ページが見つかりません", true},
      {"お探しのページが見つかりません", true},
      {"Error 404", true},
      {"ゼモの城 お知らせ", false},
      {"not found", false},
  };
  for (const auto& [title, bad] : cases) EXPECT_EQ(Ad::badTitle(title), bad) << title;
}

TEST_F(AdTest, NotFoundTitlePageFailsTheSlot) {
  server->setFault(promo::PromoServer::Fault::kNotFoundTitle);
  Ad& a = make();
  a._setBand(Ad::Edge::kDisplayFotter, 60, false);
  a._start();
  settle();
  EXPECT_EQ(a.ngFlg, 1);
  EXPECT_EQ(a.compFlg, 0);
  EXPECT_FALSE(a.shown());
}

// A page that would spin or swell the layout without end fails the slot like
// any failed load, with the game ticking on, and the slot's retry shows the
// good page once the server has one again.
TEST_F(AdTest, HostilePageFailsTheSlotUntilAGoodOneComes) {
  for (auto fault :
       {promo::PromoServer::Fault::kEndlessStyle, promo::PromoServer::Fault::kDeepTable}) {
    SCOPED_TRACE(static_cast<int>(fault));
    server->setFault(fault);
    Ad& a = make();
    a._setBand(Ad::Edge::kDisplayFotter, 60, false);
    a._start();
    settle();
    EXPECT_EQ(a.ngFlg, 1);
    EXPECT_FALSE(a.shown());
    EXPECT_EQ(takeNotices(), "-");
    server->setFault(promo::PromoServer::Fault::kNone);
    seconds(10);
    EXPECT_EQ(a.ngFlg, 0);
    EXPECT_TRUE(a.shown());
    EXPECT_EQ(takeNotices(), "+");
  }
}

// The bands on each edge, for wider, equal and taller screens than the
// stage: a wider screen widens the band, a taller one moves the display's
// edges out by half the extra height and the stage's in by one.
TEST(AdPlacement, BandsFollowTheScreenShape) {
  using Edge = Ad::Edge;
  const Edge edges[] = {Edge::kStageHeader, Edge::kStageFotter, Edge::kDisplayHeader,
                        Edge::kDisplayFotter, Edge::kDisplayFotter2};
  struct Case {
    int w, h;
    int x, width;
    int y[5];  // in the order of `edges`
  };
  for (const Case& c : {Case{768, 1024, -40, 720, {0, 860, 0, 860, 780}},
                        Case{640, 960, 0, 640, {0, 860, 0, 860, 780}},
                        Case{1080, 1920, 0, 640, {1, 859, -88, 948, 868}}}) {
    NetFixture net;
    platform::ManualClock clock;
    platform::DeviceProfile device = platform::DeviceProfile::desktop();
    device.screenWidth = c.w;
    device.screenHeight = c.h;
    platform::Stage stage(clock, device);
    platform::WebLayer layer(net.client, net.hosts, platform::FontLocator::gameFonts().at("main"),
                             ZEMO_PAGE_WORKER);
    struct Quiet : Ad::Owner {
      void callBackAdOK(int) override {}
      void callBackAdNG(int) override {}
      bool adChudan() const override { return false; }
    } owner;
    platform::BrowserOpener browser([](const std::string&) { return true; });
    GameRandom random;
    Ad ad(owner, Ad::Env{stage, layer, browser, random, net.server->host()},
          net.server->origin() + kFooter + "?app_id=79", 10);
    for (int e = 0; e < 5; ++e) {
      ad._setBand(edges[e], 60, false);
      EXPECT_EQ(ad.adX, c.x) << c.w << "x" << c.h << " edge " << e;
      EXPECT_EQ(ad.adY, c.y[e]) << c.w << "x" << c.h << " edge " << e;
      EXPECT_EQ(ad.adW, c.width) << c.w << "x" << c.h << " edge " << e;
      EXPECT_EQ(ad.adH, 100);
    }
  }
}

// Where a tapped link leads: inside the view, out to the browser, or
// nowhere. Inside the view only the promotion server and the advert network
// are ever reached; the network's own pages stay inside, its home pages go
// out. Once the advert has loaded, a link to any other web address goes out
// to the browser; anything but http(s) goes nowhere.
TEST_F(AdTest, TappedLinkGoesInsideToTheBrowserOrNowhere) {
  using Nav = Ad::Nav;
  Ad& a = make();
  a._setBand(Ad::Edge::kDisplayFotter, 60, false);
  a._start();
  const std::string promo = server->origin();
  struct Case {
    std::string to;
    Nav loading, loaded;
  };
  const std::vector<Case> cases = {
      {promo + "/rq-zemo", Nav::kAllow, Nav::kBrowser},
      {"http://adnet.zemo.invalid/click?id=3", Nav::kAllow, Nav::kAllow},
      {"http://adnet.zemo.invalid/", Nav::kAllow, Nav::kBrowser},
      {"file:///etc/passwd", Nav::kDrop, Nav::kDrop},
      {"javascript:alert(1)", Nav::kDrop, Nav::kDrop},
      {"https://apps.example.com/app/zemo?id=79", Nav::kDrop, Nav::kBrowser},
      {"http://example.com/?to=adnet.zemo.invalid", Nav::kDrop, Nav::kBrowser},
      {"http://adnet.zemo.invalid.example.com/", Nav::kDrop, Nav::kBrowser},
      {"http://example.com/" + server->host(), Nav::kDrop, Nav::kBrowser},
      {"ftp://apps.example.com/app", Nav::kDrop, Nav::kDrop},
  };
  for (const Case& c : cases) EXPECT_EQ(a.locationChanging(c.to), c.loading) << c.to;
  settle();
  ASSERT_EQ(a.compFlg, 1);
  for (const Case& c : cases) EXPECT_EQ(a.locationChanging(c.to), c.loaded) << c.to;
  // The slot's own page is never sent out.
  EXPECT_EQ(a.locationChanging(a.adUrl_ram), Nav::kAllow);
}

// A real tap on a loaded advert opens its link in the browser and leaves the
// slot's page where it was; reloads by the timer never open anything.
TEST_F(AdTest, OnlyATapOnTheLoadedAdvertOpensTheBrowser) {
  Ad& a = make();
  a._setBand(Ad::Edge::kDisplayFotter, 60, false);
  a._start();
  settle();
  seconds(130);
  EXPECT_EQ(loads(), 3);
  EXPECT_TRUE(opened.empty());
  const std::string page = a.view().location();
  stage.input().down(30, 900);
  stage.input().up(30, 900);
  EXPECT_EQ(opened, std::vector<std::string>{server->origin() + "/rq-zemo"});
  EXPECT_EQ(a.view().location(), page);
}
