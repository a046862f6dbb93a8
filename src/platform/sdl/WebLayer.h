#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "platform/display/TouchEvent.h"
#include "platform/net/HostPolicy.h"
#include "platform/net/HttpClient.h"
#include "platform/net/WebViewHost.h"

namespace litehtml {
class context;
}

namespace platform {

class TouchInput;
class WebFonts;
class WebPage;

// The web views of a run on the SDL side: makes them, keeps them in the
// order they were made (the newest on top), hands them the touches inside a
// shown view, and delivers their notices between ticks. The renderer draws
// them above the display tree. Its header needs neither SDL nor litehtml,
// so the assembly of the game and the tests can make one.
class WebLayer : public WebViewHost {
 public:
  // Loads through `http`, only from the hosts `hosts` allows, in the font
  // file `font`.
  WebLayer(HttpClient& http, HostPolicy hosts, const std::filesystem::path& font);
  ~WebLayer() override;
  WebLayer(const WebLayer&) = delete;
  WebLayer& operator=(const WebLayer&) = delete;

  std::unique_ptr<WebView> create() override;
  void pump() override;
  bool idle() const override;

  // Sees the touches of `input` before the display tree does.
  void attach(TouchInput& input);

  // A touch at stage (x, y): true when a shown view took it. A touch that
  // went down in a view stays with it until it is lifted.
  bool touch(TouchEvent::Type type, double x, double y, int touchId);

  // The views that are shown (non-empty viewport), bottom first.
  std::vector<WebPage*> shown() const;

  // For the pages.
  HttpClient& http() { return http_; }
  const HostPolicy& hosts() const { return hosts_; }
  WebFonts& fonts() { return *fonts_; }
  litehtml::context& context() { return *context_; }
  void forget(WebPage& page);

 private:
  HttpClient& http_;
  HostPolicy hosts_;
  std::unique_ptr<WebFonts> fonts_;
  std::unique_ptr<litehtml::context> context_;
  std::vector<WebPage*> pages_;
  std::map<int, WebPage*> captured_;
  TouchInput* input_ = nullptr;
};

}  // namespace platform
