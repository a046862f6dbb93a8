#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "platform/display/TouchEvent.h"
#include "platform/net/HostPolicy.h"
#include "platform/net/HttpClient.h"
#include "platform/net/WebViewHost.h"
#include "platform/sdl/PageJob.h"

namespace platform {

class TouchInput;
class WebPage;

// The web views of a run on the SDL side: makes them, keeps them in the
// order they were made (the newest on top), hands them the touches inside a
// shown view, moves their page worker runs on and delivers their notices
// between ticks. The renderer draws them above the display tree. Its header
// needs neither SDL nor litehtml, so the assembly of the game and the tests
// can make one.
class WebLayer : public WebViewHost {
 public:
  // Loads through `http`, only from the hosts `hosts` allows, drawn in the
  // font file `font` by the page worker `worker` within `limits`.
  WebLayer(HttpClient& http, HostPolicy hosts, const std::filesystem::path& font,
           std::filesystem::path worker = installedWorker(), PageJob::Limits limits = {});
  ~WebLayer() override;
  WebLayer(const WebLayer&) = delete;
  WebLayer& operator=(const WebLayer&) = delete;

  std::unique_ptr<WebView> create() override;
  void pump() override;
  bool idle() const override;
  void wait(int ms) override;

  // The page worker beside the running program, or in the libexec folder of
  // the tree it was installed in; empty when there is none.
  static std::filesystem::path installedWorker();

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
  const std::filesystem::path& font() const { return font_; }
  const std::filesystem::path& worker() const { return worker_; }
  const PageJob::Limits& limits() const { return limits_; }
  void forget(WebPage& page);

 private:
  HttpClient& http_;
  HostPolicy hosts_;
  std::filesystem::path font_, worker_;
  PageJob::Limits limits_;
  std::vector<WebPage*> pages_;
  std::map<int, WebPage*> captured_;
  TouchInput* input_ = nullptr;
};

}  // namespace platform
