#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/TempDir.h"
#include "platform/log/Log.h"
#include "platform/net/WebFixture.h"
#include "platform/sdl/PageWire.h"
#include "platform/sdl/WebPage.h"

namespace {

std::string repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// A web layer with its own limits and worker on the fixture's server and
// client, its view's notices counted, and the log kept in a file to read.
struct LimitedView {
  LimitedView(WebFixture& f, platform::PageJob::Limits limits,
              const std::filesystem::path& worker = ZEMO_PAGE_WORKER)
      : layer(f.client, f.hosts, platform::FontLocator::gameFonts().at("main"), worker, limits),
        net(f.client, &layer),
        view(layer.create()),
        page(static_cast<platform::WebPage&>(*view)) {
    platform::Log::openFile(dir.path() / "zemo.log");
    platform::Log::setConsoleLevel(platform::Log::Level::Error);
    view->onComplete = [this] { ++completes; };
    view->onError = [this] { ++errors; };
    view->setViewport({0, 0, 320, 240});
  }
  ~LimitedView() { platform::Log::close(); }

  void show(const std::string& html) {
    completes = errors = 0;
    page.showDocument(html, "http://127.0.0.1/page.html");
    EXPECT_TRUE(net.pumpUntilIdle(1000));
  }
  std::string log() const {
    std::ifstream in(dir.path() / "zemo.log");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  TempDir dir;
  platform::WebLayer layer;
  platform::Network net;
  std::unique_ptr<platform::WebView> view;
  platform::WebPage& page;
  int completes = 0, errors = 0;
};

}  // namespace

// The pages that once froze or crashed the game end, each in exactly one
// notice, within the worker's limits: the style sheets whose comment never
// closes are laid out or refused, the deep unclosed table is refused before
// it is laid out, and the log says why.
TEST(WebPageLimits, HostilePagesEndInOneNoticeWithinTheLimits) {
  WebFixture f;
  LimitedView v(f, {.cpuSeconds = 1, .memoryMb = 512, .wallMs = 5000});
  struct Case {
    const char* name;
    std::string html;
    bool refused;  // or either
    const char* logged;
  };
  const Case cases[] = {
      {"open comment after a space", "<style> /*</style>", false, ""},
      {"open comment and a brace", "<style> /*}</style>", false, ""},
      {"open comment after text", "<style>x/*}</style>", false, ""},
      {"300 KB of unclosed table cells", repeat("<table><tr><td>", 20000), true, "more than 5000"},
      {"more elements than the cap", repeat("<p>x</p>", 6000), true, "more than 5000"},
      {"nested deeper than the cap", repeat("<div>", 300), true, "nested too deep"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    v.show(c.html);
    EXPECT_EQ(v.completes + v.errors, 1);
    if (c.refused) {
      EXPECT_EQ(v.errors, 1);
      EXPECT_EQ(v.page.canvas(), nullptr);
      EXPECT_NE(v.log().find(c.logged), std::string::npos) << v.log();
    }
  }
  // A good page after them is laid out as ever.
  v.show("<title>ok</title><p>ok</p>");
  EXPECT_EQ(v.completes, 1);
  ASSERT_NE(v.page.canvas(), nullptr);
  EXPECT_EQ(v.view->title(), "ok");
}

// While a page spins in the worker the game goes on: pumps come back at once
// and ticks run, until the worker is killed at its limit and the load fails.
TEST(WebPageLimits, TheGameTicksWhileAPageSpins) {
  WebFixture f;
  LimitedView v(f, {.cpuSeconds = 1, .memoryMb = 512, .wallMs = 5000});
  int ticks = 0;
  f.stage.addTickListener([&] { ++ticks; });
  v.page.showDocument(repeat("<style> /*</style>", 1) + repeat("<p>x</p>", 10),
                      "http://127.0.0.1/page.html");
  for (int i = 0; i < 24; ++i) {
    v.net.pump();
    f.stage.tick();
  }
  EXPECT_EQ(ticks, 24);
  EXPECT_TRUE(v.view->loading());
  EXPECT_EQ(v.completes + v.errors, 0);
  EXPECT_TRUE(v.net.pumpUntilIdle(1000));
  EXPECT_EQ(v.completes + v.errors, 1);
}

// The memory limit is real: a page within every cap that needs more than the
// worker may take is refused; with the game's limit it is laid out. (A
// sanitizer build's worker can stall once its memory is gone; the deadline
// ends it all the same.)
TEST(WebPageLimits, APageOverTheMemoryLimitIsRefused) {
  WebFixture f;
  const std::string words = "<p>" + repeat("ゼモ城 ", 15000) + "</p>";
  {
    LimitedView tight(f, {.cpuSeconds = 2, .memoryMb = 4, .wallMs = 2000});
    tight.show(words);
    EXPECT_EQ(tight.errors, 1);
    EXPECT_EQ(tight.completes, 0);
  }
  LimitedView game(f, {});
  game.show(words);
  EXPECT_EQ(game.completes, 1);
  EXPECT_EQ(game.errors, 0);
}

// The worker is not trusted: one that fails, dies, hangs, answers garbage or
// too much, or is not there at all, is a failed load, and no process is left.
TEST(WebPageLimits, ABrokenWorkerIsAFailedLoad) {
  WebFixture f;
  TempDir bin;
  struct Case {
    const char* name;
    const char* script;  // the worker's body; null: no worker at that path
  };
  const Case cases[] = {
      {"exits with an error", "exit 1"},
      {"dies of a signal", "kill -SEGV $$"},
      {"answers garbage", "cat >/dev/null; echo garbage"},
      {"answers nothing", "cat >/dev/null"},
      {"answers too much", "cat >/dev/null; head -c 30000000 /dev/zero"},
      {"never answers", "exec sleep 30"},
      {"is missing", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto worker = bin.path() / c.name;
    if (c.script) {
      TempDir::writeFile(worker, std::string("#!/bin/sh\n") + c.script + "\n");
      ::chmod(worker.c_str(), 0755);
    }
    LimitedView v(f, {.cpuSeconds = 1, .memoryMb = 64, .wallMs = 500}, worker);
    v.show("<title>x</title><p>x</p>");
    EXPECT_EQ(v.errors, 1);
    EXPECT_EQ(v.completes, 0);
    EXPECT_EQ(v.page.canvas(), nullptr);
    EXPECT_FALSE(v.view->loading());
  }
}

// Laid out again between ticks when the view takes a new size, and not when
// it is only hidden and shown again.
TEST(WebPageLimits, ANewSizeIsLaidOutBetweenTicks) {
  WebFixture f;
  LimitedView v(f, {});
  v.show("<p>a page</p>");
  ASSERT_NE(v.page.canvas(), nullptr);
  EXPECT_EQ(v.page.canvas()->w, 320);
  const auto drawn = v.page.version();
  v.view->setViewport({});
  v.view->setViewport({0, 0, 320, 240});
  EXPECT_TRUE(v.layer.idle());
  EXPECT_EQ(v.page.version(), drawn);

  v.view->setViewport({0, 0, 200, 100});
  EXPECT_EQ(v.page.canvas(), nullptr);  // not until the worker has drawn it
  EXPECT_TRUE(v.net.pumpUntilIdle(1000));
  ASSERT_NE(v.page.canvas(), nullptr);
  EXPECT_EQ(v.page.canvas()->w, 200);
  EXPECT_EQ(v.page.canvas()->h, 100);
  EXPECT_EQ(v.completes, 1);
}

// Every answer cut short, or with a byte too many, is refused whole.
TEST(PageWire, AnAnswerCutOrOverlongIsRefused) {
  platform::PageResult r;
  r.kind = platform::PageResult::Kind::kDrawn;
  r.title = "ゼモの城";
  r.pictures = {"http://127.0.0.1/a.png"};
  r.links = {{"http://127.0.0.1/x", {{1, 2, 3, 4}, {5, 6, 7, 8}}}};
  r.width = 3;
  r.height = 2;
  r.pixels = {1, 2, 3, 4, 5, 6};
  const std::string bytes = platform::PageWire::encode(r);
  const auto back = platform::PageWire::decodeResult(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->title, r.title);
  EXPECT_EQ(back->links[0].boxes[1].height, 8);
  EXPECT_EQ(back->pixels, r.pixels);
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    EXPECT_FALSE(platform::PageWire::decodeResult(bytes.substr(0, n))) << n;
  }
  EXPECT_FALSE(platform::PageWire::decodeResult(bytes + '\0'));
}
