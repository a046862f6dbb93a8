/*
 * Keeps the list of living web pages, drives their work and routes touches to them. pump() first
 * lets each page take a step and then delivers the notices, so handlers run after all pages have
 * moved on. The order of pages_ is also the stacking order: shown() keeps it, and touch() searches
 * it from the end. captured_ ties a touch id to the page it went down in, until the lift or the
 * page's end.
 */
#include "platform/sdl/WebLayer.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <system_error>

#include "platform/input/TouchInput.h"
#include "platform/log/Log.h"
#include "platform/sdl/WebPage.h"

namespace platform {

WebLayer::WebLayer(HttpClient& http, HostPolicy hosts, const std::filesystem::path& font,
                   std::filesystem::path worker, PageJob::Limits limits)
    : http_(http),
      hosts_(std::move(hosts)),
      font_(font),
      worker_(std::move(worker)),
      limits_(limits) {
  if (worker_.empty()) logWarn("web view: no page worker (zemo-page) found; pages are not shown");
}

std::filesystem::path WebLayer::installedWorker() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  const std::filesystem::path dir = self.parent_path();
  for (const auto& candidate :
       {dir / "zemo-page", dir.parent_path() / "libexec" / "zemo" / "zemo-page"}) {
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

// The overlay callback holds this layer's address, so it is taken down here; the input must
// therefore outlive the layer.
WebLayer::~WebLayer() {
  if (input_) input_->overlay = nullptr;
}

// The caller owns the page; pages_ keeps a bare pointer that the page's destructor removes through
// forget().
std::unique_ptr<WebView> WebLayer::create() {
  auto page = std::make_unique<WebPage>(*this);
  pages_.push_back(page.get());
  return page;
}

void WebLayer::forget(WebPage& page) {
  pages_.erase(std::remove(pages_.begin(), pages_.end(), &page), pages_.end());
  for (auto it = captured_.begin(); it != captured_.end();) {
    it = it->second == &page ? captured_.erase(it) : std::next(it);
  }
}

void WebLayer::pump() {
  // A handler may destroy or create views: walk a copy, skipping the gone.
  const std::vector<WebPage*> pages = pages_;
  for (WebPage* p : pages) {
    if (std::find(pages_.begin(), pages_.end(), p) != pages_.end()) p->step();
  }
  for (WebPage* p : pages) {
    if (std::find(pages_.begin(), pages_.end(), p) != pages_.end()) p->deliver();
  }
}

// A page that is merely waiting for an HTTP answer counts as settled.
bool WebLayer::idle() const {
  return std::all_of(pages_.begin(), pages_.end(), [](WebPage* p) { return p->settled(); });
}

void WebLayer::wait(int ms) {
  std::vector<pollfd> fds;
  for (WebPage* p : pages_) {
    pollfd fd;
    int left = 0;
    if (!p->pollFor(fd, left)) continue;
    // The shortest time left wins: with ms 50 and a job that has 20 left, the wait is at most 20.
    // The floor of 0 below matters because poll() takes a negative timeout as endless.
    ms = std::min(ms, left);
    fds.push_back(fd);
  }
  if (fds.empty()) return;
  ::poll(fds.data(), fds.size(), std::max(ms, 0));
}

void WebLayer::attach(TouchInput& input) {
  input_ = &input;
  input.overlay = [this](TouchEvent::Type type, double x, double y, int id) {
    return touch(type, x, y, id);
  };
}

std::vector<WebPage*> WebLayer::shown() const {
  std::vector<WebPage*> out;
  for (WebPage* p : pages_) {
    if (!p->viewport().empty()) out.push_back(p);
  }
  return out;
}

bool WebLayer::touch(TouchEvent::Type type, double x, double y, int touchId) {
  auto local = [&](WebPage* p, int& px, int& py) {
    // A plain cast would turn -0.5 into 0 and move a lift just outside the view onto its first
    // pixel.
    px = static_cast<int>(std::floor(x - p->viewport().x));
    py = static_cast<int>(std::floor(y - p->viewport().y));
  };
  auto it = captured_.find(touchId);
  if (type == TouchEvent::Type::Down) {
    const auto views = shown();
    for (auto v = views.rbegin(); v != views.rend(); ++v) {
      if (!(*v)->viewport().contains(x, y)) continue;
      captured_[touchId] = *v;
      int px, py;
      local(*v, px, py);
      (*v)->touchDown(px, py);
      return true;
    }
    captured_.erase(touchId);
    return false;
  }
  if (it == captured_.end()) return false;
  if (type == TouchEvent::Type::Up) {
    WebPage* p = it->second;
    // Erased before touchUp(), which may run a handler that destroys the page and so changes
    // captured_ through forget().
    captured_.erase(it);
    int px, py;
    local(p, px, py);
    p->touchUp(px, py);
  }
  return true;
}

}  // namespace platform
