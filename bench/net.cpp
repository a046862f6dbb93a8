#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "ResidentMemory.h"
#include "assembly/GameApp.h"
#include "platform/log/Log.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/net/Network.h"
#include "platform/sdl/FontLocator.h"
#include "platform/sdl/WebLayer.h"
#include "platform/sdl/WebPage.h"
#include "platform/stage/Backend.h"
#include "platform/stage/Stage.h"
#include "promo/server/PromoServer.h"

namespace fs = std::filesystem;

namespace {

// The footer advert loaded from the local server into a shown view.
struct LoadedFooter {
  LoadedFooter()
      : server(options()),
        layer(http, platform::HostPolicy({server.host()}),
              platform::FontLocator::gameFonts().at("main"), ZEMO_PAGE_WORKER),
        net(http, &layer),
        view(layer.create()) {
    view->setViewport({0, 860, 640, 100});
    view->load(server.origin() + "/ad/zemo/zemo_fotter.php?app_id=79&v_no=1.0.0&xram=1");
    net.pumpUntilIdle(5000);
  }
  static promo::PromoServer::Options options() {
    promo::PromoServer::Options o;
    o.artDir = fs::path(ZEMO_GEN_ASSETS) / "art";
    return o;
  }
  promo::PromoServer server;
  platform::CurlHttpClient http;
  platform::WebLayer layer;
  platform::Network net;
  std::unique_ptr<platform::WebView> view;
};

}  // namespace

// Laying the footer page out and drawing it in the page worker, as after a
// load or a resize: a process started, the page sent, the pixels read back.
static void BM_WebViewLayoutAndDraw(benchmark::State& state) {
  platform::Log::setConsoleLevel(platform::Log::Level::Error);
  LoadedFooter f;
  auto& page = static_cast<platform::WebPage&>(*f.view);
  int width = 640;
  for (auto _ : state) {
    width = width == 640 ? 639 : 640;  // a new width: laid out again
    page.setViewport({0, 860, static_cast<double>(width), 100});
    f.net.pumpUntilIdle(5000);
    benchmark::DoNotOptimize(page.canvas());
  }
}
BENCHMARK(BM_WebViewLayoutAndDraw)->Unit(benchmark::kMicrosecond);

// A headless frame of an empty tree with the unchanged footer page above it:
// what the view adds to every frame once its page has settled.
static void BM_WebViewUnchangedFrame(benchmark::State& state) {
  platform::Log::setConsoleLevel(platform::Log::Level::Error);
  LoadedFooter f;
  platform::ManualClock clock;
  const auto device = platform::DeviceProfile::desktop();
  platform::Stage stage(clock, device);
  auto backend = platform::Backend::headless(device);
  backend->setWebViews(&f.layer);
  backend->present(stage);
  const auto textures = backend->texturesCreated();
  for (auto _ : state) backend->present(stage);
  state.counters["new_textures"] = static_cast<double>(backend->texturesCreated() - textures);
  backend->setWebViews(nullptr);
}
BENCHMARK(BM_WebViewUnchangedFrame)->Unit(benchmark::kMicrosecond);

// What the tick pays for the network when nothing is pending, with a view
// holding a settled page.
static void BM_IdleNetworkPump(benchmark::State& state) {
  platform::Log::setConsoleLevel(platform::Log::Level::Error);
  LoadedFooter f;
  for (auto _ : state) f.net.pump();
}
BENCHMARK(BM_IdleNetworkPump);

// The headless game from nothing to its first drawn frame with the local
// promotion server, client and web views running (argument 1), or with no
// promotion server (0), and the memory it holds.
static void BM_StartUpWithPromotionServer(benchmark::State& state) {
  platform::Log::setConsoleLevel(platform::Log::Level::Error);
  double rss = 0;
  int run = 0;
  for (auto _ : state) {
    GameOptions o;
    o.headless = true;
    o.noPromo = state.range(0) == 0;
    o.pageWorker = ZEMO_PAGE_WORKER;
    o.dataDir = fs::temp_directory_path() /
                ("zemo-bench-net-" + std::to_string(::getpid()) + "-" + std::to_string(run++));
    fs::remove_all(o.dataDir);
    {
      GameApp app(o);
      app.tickManual();
      app.backend().present(app.stage());
      state.PauseTiming();
      rss = residentMegabytes();
    }
    fs::remove_all(o.dataDir);
    state.ResumeTiming();
  }
  state.counters["rss_MB"] = rss;
}
BENCHMARK(BM_StartUpWithPromotionServer)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_MAIN();
