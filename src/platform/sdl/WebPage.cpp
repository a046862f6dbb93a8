/*
 * Takes a page from address to pixels. load() asks for the HTML, onPage() checks the answer,
 * fetchStyleSheets() gathers the linked sheets, and build() makes the litehtml document once no
 * sheet is outstanding; pictures arrive later and cause a new layout. Each answer carries the
 * token of its load and is dropped when token_ has moved on. Results for the game are queued as
 * notices and handed out by deliver(), not from inside the loading code. Layout and drawing are
 * put off until canvas() or a touch needs them, guided by two dirty flags.
 */
#include "platform/sdl/WebPage.h"

#include <gumbo.h>
#include <litehtml.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

#include "platform/log/Log.h"
#include "platform/net/Url.h"
#include "platform/sdl/WebContainer.h"
#include "platform/sdl/WebImage.h"
#include "platform/sdl/WebLayer.h"

namespace platform {
namespace {

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool isHtml(const std::string& contentType) {
  const std::string t = lower(contentType);
  // A prefix test, so "text/html; charset=utf-8" passes as well.
  return t.rfind("text/html", 0) == 0 || t.rfind("application/xhtml+xml", 0) == 0;
}

// The style sheets a page links, in order, and how deep its elements nest.
int scan(GumboNode* root, std::vector<std::string>& sheets) {
  int deepest = 0;
  // An explicit stack instead of recursion: a very deep page must be measured here without using
  // up the call stack. The root counts as depth 1.
  std::vector<std::pair<GumboNode*, int>> todo{{root, 1}};
  while (!todo.empty()) {
    auto [node, depth] = todo.back();
    todo.pop_back();
    if (node->type != GUMBO_NODE_ELEMENT) continue;
    deepest = std::max(deepest, depth);
    const GumboElement& el = node->v.element;
    if (el.tag == GUMBO_TAG_LINK) {
      const GumboAttribute* rel = gumbo_get_attribute(&el.attributes, "rel");
      const GumboAttribute* href = gumbo_get_attribute(&el.attributes, "href");
      if (rel && href && lower(rel->value).find("stylesheet") != std::string::npos) {
        sheets.push_back(href->value);
      }
    }
    // Pushed last to first so that they are popped in document order, which keeps the sheets in
    // the order the page links them.
    for (unsigned i = el.children.length; i-- > 0;) {
      todo.push_back({static_cast<GumboNode*>(el.children.data[i]), depth + 1});
    }
  }
  return deepest;
}

std::uint64_t nextSerial() {
  static std::uint64_t serial = 0;
  return ++serial;
}

}  // namespace

WebPage::WebPage(WebLayer& layer)
    : layer_(layer), container_(std::make_unique<WebContainer>(*this)), serial_(nextSerial()) {}

// The request callbacks capture this, so they are cancelled before the state they use is released.
WebPage::~WebPage() {
  *alive_ = false;
  cancelRequests();
  doc_.reset();  // before the container its fonts belong to
  clearPictures();
  if (canvas_) SDL_FreeSurface(canvas_);
  layer_.forget(*this);
}

WebFonts& WebPage::fonts() {
  return layer_.fonts();
}

int WebPage::width() const {
  // Rounded to whole units, so 319.6 gives 320; the clamp bounds the size of the canvas.
  return std::clamp(static_cast<int>(std::lround(viewport_.width)), 0, kMaxSide);
}

int WebPage::height() const {
  return std::clamp(static_cast<int>(std::lround(viewport_.height)), 0, kMaxSide);
}

void WebPage::setViewport(const Rect& stageRect) {
  // Compares rounded sizes: moving the view, or going from 320.1 to 320.4 wide, keeps the present
  // layout and drawing.
  const bool resized = std::lround(stageRect.width) != std::lround(viewport_.width) ||
                       std::lround(stageRect.height) != std::lround(viewport_.height);
  viewport_ = stageRect;
  if (resized) layoutDirty_ = drawDirty_ = true;
}

HttpRequest WebPage::request(const std::string& url, std::size_t maxBytes) const {
  HttpRequest r;
  r.url = url;
  r.hosts = layer_.hosts();
  r.maxBytes = maxBytes;
  r.connectTimeoutMs = 5000;
  r.totalTimeoutMs = 10000;
  return r;
}

void WebPage::cancelRequests() {
  HttpClient& http = layer_.http();
  if (pageRequest_) http.cancel(pageRequest_);
  pageRequest_ = 0;
  for (auto& [url, id] : sheetRequests_) http.cancel(id);
  sheetRequests_.clear();
  for (auto& [url, p] : pictures_) {
    if (p.request) http.cancel(p.request);
    p.request = 0;
  }
  // The cancelled pictures will not report back, so the count has to be reset here or the next
  // load would never complete.
  picturesPending_ = 0;
}

void WebPage::clearPictures() {
  for (auto& [url, p] : pictures_) {
    if (p.surface) SDL_FreeSurface(p.surface);
  }
  pictures_.clear();
}

void WebPage::queue(Notice n) {
  notices_.push_back({n, token_});
}

// Starts a new load. The old document stays in place until build() replaces it, so the former page
// can still be drawn meanwhile, and also after a load that fails.
void WebPage::begin(const std::string& url) {
  cancelRequests();
  ++token_;
  ++loads_;
  location_ = url;
  loading_ = true;
  completeSent_ = false;
}

void WebPage::load(const std::string& url) {
  begin(url);
  // Tested after begin(), so the error notice carries the new token and location() names the
  // refused address.
  if (!layer_.hosts().allows(url)) return fail("address refused");
  const std::uint64_t token = token_;
  pageRequest_ = layer_.http().get(request(url, kMaxPageBytes),
                                   [this, token](const HttpResponse& r) { onPage(token, r); });
}

void WebPage::stop() {
  cancelRequests();
  // Also drops notices that were queued but not yet delivered.
  ++token_;
  loading_ = false;
}

// The token stays as it is, otherwise deliver() would discard the error queued here. With loading_
// false, settleIfDone() cannot add a completion to it.
void WebPage::fail(const std::string& why) {
  logInfo("web view: ", location_, ": ", why);
  cancelRequests();
  loading_ = false;
  queue(Notice::kError);
}

void WebPage::onPage(std::uint64_t token, const HttpResponse& r) {
  if (token != token_) return;
  pageRequest_ = 0;
  if (r.error != HttpResponse::Error::kNone) return fail(r.message);
  // A 4xx answer with a page is shown, as a browser would; a server error is not.
  const bool shown = (r.status >= 200 && r.status < 300) || (r.status >= 400 && r.status < 500);
  if (!shown) return fail("status " + std::to_string(r.status));
  if (!isHtml(r.contentType)) return fail("not a page: " + r.contentType);
  // Relative addresses count from where redirects ended, not from the address first asked for.
  base_ = r.finalUrl.empty() ? location_ : r.finalUrl;
  fetchStyleSheets(token, r.body);
}

void WebPage::fetchStyleSheets(std::uint64_t token, const std::string& html) {
  sheets_.clear();
  std::vector<std::string> hrefs;
  if (!acceptable(html, &hrefs)) return fail("elements nested too deep");
  pendingHtml_ = html;
  int asked = 0;
  for (const std::string& href : hrefs) {
    const std::string url = Url::resolve(base_, href);
    // A sheet linked twice is requested once.
    if (sheets_.count(url) || sheetRequests_.count(url)) continue;
    if (asked++ == kMaxStyleSheets || !layer_.hosts().allows(url)) {
      sheets_[url] = "";
      continue;
    }
    sheetRequests_[url] = layer_.http().get(
        request(url, kMaxStyleBytes),
        [this, token, url](const HttpResponse& r) { onStyleSheet(token, url, r); });
  }
  // With nothing to wait for the page is built at once; otherwise the last onStyleSheet() does it.
  if (sheetRequests_.empty()) build(std::exchange(pendingHtml_, {}));
}

void WebPage::onStyleSheet(std::uint64_t token, const std::string& url, const HttpResponse& r) {
  if (token != token_) return;
  // Removed before the test below, so that the last answer finds the map empty and builds the
  // page.
  sheetRequests_.erase(url);
  // A missing style sheet leaves the page unstyled, as in any browser.
  sheets_[url] = r.ok() && lower(r.contentType).rfind("text/css", 0) == 0 ? r.body : "";
  if (sheetRequests_.empty()) build(std::exchange(pendingHtml_, {}));
}

std::string WebPage::styleSheet(const std::string& url) const {
  auto it = sheets_.find(url);
  return it == sheets_.end() ? "" : it->second;
}

void WebPage::showDocument(const std::string& html, const std::string& baseUrl) {
  begin(baseUrl);
  base_ = baseUrl;
  if (!acceptable(html, nullptr)) return fail("elements nested too deep");
  build(html);
}

// Parses with gumbo only to measure the depth and collect links, before litehtml is given the text
// in build(). The addresses are copied into strings, so they survive the release of the tree.
bool WebPage::acceptable(const std::string& html, std::vector<std::string>* sheets) {
  std::vector<std::string> found;
  GumboOutput* out = gumbo_parse_with_options(&kGumboDefaultOptions, html.data(), html.size());
  if (!out) return false;
  const int depth = scan(out->root, found);
  gumbo_destroy_output(&kGumboDefaultOptions, out);
  if (sheets) *sheets = std::move(found);
  return depth <= kMaxDepth;
}

void WebPage::build(const std::string& html) {
  // Must come before the document is made: requestImage() ignores addresses already in the map, so
  // old entries would stop the new page from fetching them.
  clearPictures();
  title_.clear();
  building_ = true;
  doc_ = litehtml::document::createFromUTF8(html.c_str(), container_.get(), &layer_.context());
  building_ = false;
  layoutDirty_ = drawDirty_ = true;
  // The title was cleared above, so text here was set while the document was being made.
  if (!title_.empty()) queue(Notice::kTitle);
  settleIfDone();
}

// Queues one completion per load, when the page, its sheets and its pictures have all been
// answered. With two pictures the count goes 2, 1, 0 and the second answer completes the load;
// with none, build() does.
void WebPage::settleIfDone() {
  if (completeSent_ || !loading_ || picturesPending_ > 0 || pageRequest_ || !sheetRequests_.empty())
    return;
  completeSent_ = true;
  loading_ = false;
  queue(Notice::kComplete);
}

void WebPage::setBaseUrl(const std::string& url) {
  base_ = Url::resolve(base_, url);
}

void WebPage::setTitle(const std::string& title) {
  title_ = title;
}

void WebPage::requestImage(const std::string& url) {
  if (pictures_.count(url)) return;
  if (static_cast<int>(pictures_.size()) >= kMaxPictures) return;
  // The entry is made even for a refused host: it counts towards the limit, and a repeated request
  // for the address returns early.
  Picture& p = pictures_[url];
  if (!layer_.hosts().allows(url)) return;  // never asked; the page shows without it
  const std::uint64_t token = token_;
  ++picturesPending_;
  p.request =
      layer_.http().get(request(url, WebImage::kMaxBytes),
                        [this, token, url](const HttpResponse& r) { onPicture(token, url, r); });
}

void WebPage::onPicture(std::uint64_t token, const std::string& url, const HttpResponse& r) {
  if (token != token_) return;
  auto it = pictures_.find(url);
  if (it == pictures_.end()) return;
  it->second.request = 0;
  // A failed picture counts as answered too, so it cannot hold up the completion.
  --picturesPending_;
  if (r.ok()) it->second.surface = WebImage::decode(r.body);
  if (!it->second.surface) logInfo("web view: picture not shown: ", url);
  // A picture's size can move the content around it, so a redraw alone is not enough.
  layoutDirty_ = drawDirty_ = true;
  settleIfDone();
}

SDL_Surface* WebPage::image(const std::string& url) const {
  auto it = pictures_.find(url);
  return it == pictures_.end() ? nullptr : it->second.surface;
}

bool WebPage::layout() {
  const int w = width(), h = height();
  if (!doc_ || w <= 0 || h <= 0) return false;
  // A new layout always forces a redraw, while a redraw alone leaves the layout as it is.
  if (layoutDirty_ || laidOutWidth_ != w) {
    doc_->render(w);
    laidOutWidth_ = w;
    layoutDirty_ = false;
    drawDirty_ = true;
  }
  return true;
}

SDL_Surface* WebPage::canvas() {
  if (!layout()) return nullptr;
  const int w = width(), h = height();
  if (canvas_ && (canvas_->w != w || canvas_->h != h)) {
    SDL_FreeSurface(canvas_);
    canvas_ = nullptr;
  }
  if (!canvas_) {
    canvas_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!canvas_) return nullptr;
    drawDirty_ = true;
  }
  if (drawDirty_) {
    SDL_SetClipRect(canvas_, nullptr);
    // A page need not paint a background, so without this the previous drawing would show through.
    SDL_FillRect(canvas_, nullptr, SDL_MapRGBA(canvas_->format, 255, 255, 255, 255));
    const litehtml::position clip(0, 0, w, h);
    // litehtml passes the surface through as an opaque drawing handle.
    doc_->draw(reinterpret_cast<litehtml::uint_ptr>(canvas_), 0, 0, &clip);
    SDL_SetClipRect(canvas_, nullptr);
    drawDirty_ = false;
    ++version_;
  }
  return canvas_;
}

void WebPage::touchDown(int x, int y) {
  if (!layout()) return;
  auto doc = doc_;  // the page may be replaced by what the touch causes
  litehtml::position::vector boxes;
  if (doc->on_lbutton_down(x, y, x, y, boxes)) drawDirty_ = true;
}

void WebPage::touchUp(int x, int y) {
  if (!layout()) return;
  auto doc = doc_;
  litehtml::position::vector boxes;
  // Emptied first, so that only a link reported during this lift is followed.
  tappedLink_.clear();
  // Tells litehtml what lies under the lift point before the button goes up; on_mouse_leave() then
  // ends the hover, as a lifted finger points at nothing.
  doc->on_mouse_over(x, y, x, y, boxes);
  doc->on_lbutton_up(x, y, x, y, boxes);
  doc->on_mouse_leave(boxes);
  drawDirty_ = true;
  std::string url = std::exchange(tappedLink_, {});
  if (url.empty()) return;
  // Only web addresses are followed; file:, data:, javascript: and about:
  // links do nothing at all.
  const auto parsed = Url::parse(url);
  if (!parsed) return;
  url = parsed->str();
  // The handler may destroy this page. The weak pointer is a local, so it can still be asked
  // afterwards without touching a member.
  const auto alive = std::weak_ptr<bool>(alive_);
  if (onLocationChanging && !onLocationChanging(url)) return;
  if (alive.expired()) return;
  load(url);
}

void WebPage::linkTapped(const std::string& url) {
  tappedLink_ = url;
}

void WebPage::deliver() {
  if (notices_.empty()) return;
  // Taken out first: handlers may queue new notices, which then wait for the next call.
  auto pending = std::exchange(notices_, {});
  const auto alive = std::weak_ptr<bool>(alive_);
  for (const auto& [notice, token] : pending) {
    if (alive.expired()) return;
    // Tested for each notice, since a handler that starts another load makes the rest of this
    // batch stale.
    if (token != token_) continue;
    switch (notice) {
      case Notice::kTitle:
        if (onTitle) onTitle(title_);
        break;
      case Notice::kComplete:
        if (onComplete) onComplete();
        break;
      case Notice::kError:
        if (onError) onError();
        break;
    }
  }
}

}  // namespace platform
