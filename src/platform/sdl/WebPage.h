#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/HttpClient.h"
#include "platform/net/WebView.h"

namespace litehtml {
class document;
}

namespace platform {

class WebContainer;
class WebFonts;
class WebLayer;

// One web view: loads a page and its pictures through the HTTP client, lays
// it out with litehtml at the viewport's width in stage units and draws it
// into an SDL surface that the renderer puts above the display tree.
class WebPage : public WebView {
 public:
  // Caps on what one page may fetch.
  static constexpr std::size_t kMaxPageBytes = 512 * 1024;
  static constexpr std::size_t kMaxStyleBytes = 128 * 1024;
  static constexpr int kMaxPictures = 32;
  static constexpr int kMaxStyleSheets = 4;
  static constexpr int kMaxSide = 2048;
  // Deeper pages are refused: layout walks the tree recursively.
  static constexpr int kMaxDepth = 200;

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

  // The page drawn at the viewport's size, or null when there is nothing
  // to draw; `version()` changes whenever the pixels do.
  SDL_Surface* canvas();
  std::uint64_t version() const { return version_; }
  // The same for every page of a run; a new page never reuses one.
  std::uint64_t serial() const { return serial_; }

  // A touch in page coordinates; taps on links go out through
  // onLocationChanging.
  void touchDown(int x, int y);
  void touchUp(int x, int y);

  // Delivers the notices of the current load that are waiting.
  void deliver();
  bool hasNotices() const { return !notices_.empty(); }

  // For the document container.
  WebFonts& fonts();
  const std::string& baseUrl() const { return base_; }
  void setBaseUrl(const std::string& url);
  void setTitle(const std::string& title);
  void requestImage(const std::string& url);
  SDL_Surface* image(const std::string& url) const;
  std::string styleSheet(const std::string& url) const;
  void linkTapped(const std::string& url);
  int width() const;
  int height() const;

 private:
  enum class Notice { kTitle, kComplete, kError };
  struct Picture {
    SDL_Surface* surface = nullptr;
    HttpClient::Id request = 0;
  };
  void begin(const std::string& url);
  void onPage(std::uint64_t token, const HttpResponse& r);
  void fetchStyleSheets(std::uint64_t token, const std::string& html);
  void onStyleSheet(std::uint64_t token, const std::string& url, const HttpResponse& r);
  void onPicture(std::uint64_t token, const std::string& url, const HttpResponse& r);
  void build(const std::string& html);
  // Lays the page out at the viewport's width when needed; false when
  // there is no page or no viewport.
  bool layout();
  // Whether the page nests no deeper than kMaxDepth; collects its style sheets.
  static bool acceptable(const std::string& html, std::vector<std::string>* sheets);
  void settleIfDone();
  void fail(const std::string& why);
  void cancelRequests();
  void clearPictures();
  void queue(Notice n);
  HttpRequest request(const std::string& url, std::size_t maxBytes) const;

  WebLayer& layer_;
  std::unique_ptr<WebContainer> container_;
  std::shared_ptr<litehtml::document> doc_;
  std::uint64_t serial_;
  Rect viewport_;
  std::string location_, base_, title_;
  int loads_ = 0;
  // Every load and stop takes a new token; answers and notices carrying an
  // older one are dropped.
  std::uint64_t token_ = 0;
  bool loading_ = false;
  bool building_ = false;
  bool completeSent_ = false;
  HttpClient::Id pageRequest_ = 0;
  std::string pendingHtml_;
  std::map<std::string, std::string> sheets_;
  std::map<std::string, HttpClient::Id> sheetRequests_;
  std::map<std::string, Picture> pictures_;
  int picturesPending_ = 0;
  std::vector<std::pair<Notice, std::uint64_t>> notices_;
  std::string tappedLink_;
  bool layoutDirty_ = true, drawDirty_ = true;
  int laidOutWidth_ = -1;
  SDL_Surface* canvas_ = nullptr;
  std::uint64_t version_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform
