#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "app/Main.h"
#include "assembly/GameApp.h"
#include "harness/Harness.h"
#include "platform/net/Network.h"
#include "platform/sdl/WebLayer.h"
#include "promo/server/PromoServer.h"

namespace fs = std::filesystem;

namespace {

GameOptions headless(const std::string& name) {
  GameOptions o;
  o.headless = true;
  o.pageWorker = ZEMO_PAGE_WORKER;
  o.dataDir = fs::temp_directory_path() / ("zemo-" + name + "-" + std::to_string(::getpid()));
  fs::remove_all(o.dataDir);
  return o;
}

}  // namespace

// With no outside server named, the game answers its own advert addresses
// from loopback: a page loads within the tick that asked for it, whatever
// the machine's speed, and the headless frame shows it above the game.
TEST(PromoOverGame, LocalServerPageIsShownAboveTheTitle) {
  GameApp app(headless("promo-shot"));
  ASSERT_NE(app.promoServer(), nullptr);
  EXPECT_EQ(app.main().domain(), app.promoServer()->host());
  for (int i = 0; i < 30; ++i) app.tickManual();

  auto view = app.webViews().create();
  int completes = 0, errors = 0;
  view->onComplete = [&] { ++completes; };
  view->onError = [&] { ++errors; };
  view->setViewport({0, 860, 640, 100});
  view->load("http://" + app.main().domain() +
             "/ad/zemo/zemo_fotter.php?app_id=79&v_no=" + Main::vNo + "&xram=1");
  app.tickManual();
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(errors, 0);

  app.backend().present(app.stage());
  const fs::path shot = fs::path(ZEMO_BUILD_DIR) / "promo-over-title.png";
  ASSERT_TRUE(app.backend().writePng(shot));
  EXPECT_EQ(app.backend().pixelAt(636, 956), 0x5a1e0eu);
  EXPECT_NE(app.backend().pixelAt(320, 500), 0x5a1e0eu);
  view.reset();
  fs::remove_all(app.options().dataDir);
}

// Without a promotion server every load fails quietly and nothing is asked.
TEST(PromoOverGame, NoPromoRefusesEveryLoad) {
  auto options = headless("no-promo");
  options.noPromo = true;
  GameApp app(options);
  EXPECT_EQ(app.promoServer(), nullptr);
  std::vector<std::string> asked;
  app.network().http().onAsk = [&](const std::string& u) { asked.push_back(u); };
  auto view = app.webViews().create();
  int errors = 0;
  view->onError = [&] { ++errors; };
  view->load("http://" + app.main().domain() + "/ad/zemo/zemo_fotter.php?app_id=79");
  app.tickManual();
  EXPECT_EQ(errors, 1);
  EXPECT_TRUE(asked.empty());
  view.reset();
  fs::remove_all(app.options().dataDir);
}

// The test harness's network: Main is handed the web views and the client,
// and what it loads has settled by the next tick.
TEST(PromoOverGame, HarnessHandsMainAWorkingNetwork) {
  Harness h;
  h.useNetwork();
  Main& m = h.start();
  ASSERT_NE(m.ads().env().webViews, nullptr);
  ASSERT_NE(m.ads().env().http, nullptr);
  EXPECT_EQ(m.domain(), h.server()->host());
  auto view = m.ads().env().webViews->create();
  std::string title;
  view->onComplete = [&] { title = view->title(); };
  view->load("http://" + m.domain() + "/app_cm/300x250_disp_ver2.php?app_id=79&v_no=1.0.0&xram=2");
  bool installed = false;
  m.ads().env().http->get({.url = "http://" + m.domain() + "/install/zemo_install.php?ram=7&os=2",
                           .hosts = platform::HostPolicy({m.domain()})},
                          [&](const platform::HttpResponse& r) { installed = r.ok(); });
  h.tick();
  EXPECT_EQ(title, "ゼモの城 特集");
  EXPECT_TRUE(installed);
}
