#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/net/HttpClient.h"
#include "platform/net/WebView.h"
#include "platform/sdl/PageWire.h"

struct pollfd;

namespace platform {

class PageJob;
class WebLayer;

// One web view: loads a page and what it links through the HTTP client, has
// the page worker lay it out and draw it at the viewport's size in stage
// units (never on the game's thread; see PageJob), and keeps the drawn page
// as an SDL surface that the renderer puts above the display tree, with the
// boxes of its links for taps.
//
// A load runs the worker once for the page, again once its style sheets
// have come when it links any, and again once its pictures have come when
// it shows any; the page is complete after the last. A page the worker
// refuses, or a run that is killed at its limits, fails the load. A shown
// page is laid out again, after its load, whenever the viewport takes a
// new size.
class WebPage : public WebView {
 public:
  // Caps on what one page may fetch.
  static constexpr std::size_t kMaxPageBytes = 512 * 1024;
  static constexpr std::size_t kMaxStyleBytes = 128 * 1024;
  static constexpr int kMaxStyleSheets = 4;
  static constexpr int kMaxSide = PageWire::kMaxSide;
  // The size a page is laid out at while its view has never been shown: the stage's.
  static constexpr int kDefaultWidth = 640, kDefaultHeight = 960;

  explicit WebPage(WebLayer& layer);
  ~WebPage() override;

  void setViewport(const Rect& stageRect) override;
  Rect viewport() const override { return viewport_; }
  void load(const std::string& url) override;
  void stop() override;
  std::string title() const override { return title_; }
  std::string location() const override { return location_; }
  int loadNumber() const override { return loads_; }
  bool loading() const override { return loading_; }

  // Shows a page from text, as if it had been loaded from `baseUrl` (its
  // pictures are still fetched and checked). Used for pages the game makes
  // itself and by the fuzzer.
  void showDocument(const std::string& html, const std::string& baseUrl);

  // The page drawn at the viewport's size, or null when there is none (yet);
  // `version()` changes whenever the pixels do.
  SDL_Surface* canvas();
  std::uint64_t version() const { return version_; }
  // The same for every page of a run; a new page never reuses one.
  std::uint64_t serial() const { return serial_; }

  // A touch in page coordinates; taps on links go out through
  // onLocationChanging.
  void touchDown(int x, int y);
  void touchUp(int x, int y);

  // Moves the worker's run on and starts the next one that is due; never waits.
  void step();
  // Delivers the notices of the current load that are waiting.
  void deliver();
  // Nothing waiting: no notice, no run going or due.
  bool settled() const;
  // What the run going now waits on, if any; false when there is none.
  bool pollFor(pollfd& p, int& msLeft) const;

 private:
  enum class Notice { kTitle, kComplete, kError };
  // The page as fetched: what each run of the worker is given.
  struct Source {
    std::string html, base;
    bool sheetsFetched = false;
    std::vector<std::pair<std::string, std::string>> sheets;
    std::vector<std::pair<std::string, std::string>> pictures;
  };
  void begin(const std::string& url);
  void onPage(std::uint64_t token, const HttpResponse& r);
  void accept();
  void onStyleSheet(std::uint64_t token, const std::string& url, const HttpResponse& r);
  void onPicture(std::uint64_t token, const std::string& url, const HttpResponse& r);
  void fetchSheets(const std::vector<std::string>& urls);
  void fetchPictures(const std::vector<std::string>& urls);
  bool fetching() const;
  bool runDue() const;
  // The size the next run lays out at.
  std::pair<int, int> wantedSize() const;
  void startRun();
  void endRun();
  void show(PageResult&& result);
  void settleIfDone();
  void fail(const std::string& why);
  void cancelRequests();
  void queue(Notice n);
  HttpRequest request(const std::string& url, std::size_t maxBytes) const;

  WebLayer& layer_;
  std::uint64_t serial_;
  Rect viewport_;
  int lastWidth_ = kDefaultWidth, lastHeight_ = kDefaultHeight;
  std::string location_, title_;
  int loads_ = 0;
  // Every load and stop takes a new token; answers and notices carrying an
  // older one are dropped.
  std::uint64_t token_ = 0;
  bool loading_ = false;
  bool completeSent_ = false, titleSent_ = false;
  HttpClient::Id pageRequest_ = 0;
  std::map<std::string, HttpClient::Id> sheetRequests_, pictureRequests_;
  std::unique_ptr<Source> source_;
  std::uint64_t sourceToken_ = 0;  // the load the source came from
  // The source changed since the page shown was drawn: a run is due.
  bool stale_ = false;
  std::unique_ptr<PageJob> job_;
  std::pair<int, int> jobSize_, failedSize_;
  std::vector<std::pair<Notice, std::uint64_t>> notices_;
  std::vector<PageLink> links_;
  int shownWidth_ = 0, shownHeight_ = 0;
  SDL_Surface* canvas_ = nullptr;
  std::uint64_t version_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform
