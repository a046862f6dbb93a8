/*
 * Loads a web page and keeps it as a picture with links. load() asks for the HTML, accept() makes
 * it the current source, and step() runs a PageJob on it; a run ends in a need for style sheets, a
 * drawn picture or a failure. Sheets and pictures that have arrived set stale_, which makes
 * another run due, until settleIfDone() ends the load. Handlers hear of it later, from deliver().
 * token_ goes up with each load and stop, so answers and notices of an earlier load are recognised
 * and dropped.
 */
#include "platform/sdl/WebPage.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <utility>

#include "platform/log/Log.h"
#include "platform/net/Url.h"
#include "platform/sdl/PageJob.h"
#include "platform/sdl/PageRenderer.h"
#include "platform/sdl/WebImage.h"
#include "platform/sdl/WebLayer.h"

namespace platform {
namespace {

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Compares the start only, so "Text/HTML; charset=utf-8" passes.
bool isHtml(const std::string& contentType) {
  const std::string t = lower(contentType);
  return t.rfind("text/html", 0) == 0 || t.rfind("application/xhtml+xml", 0) == 0;
}

// Serials start at 1. The counter has no lock, so pages must be made on one thread.
std::uint64_t nextSerial() {
  static std::uint64_t serial = 0;
  return ++serial;
}

int side(double units) {
  return std::clamp(static_cast<int>(std::lround(units)), 0, WebPage::kMaxSide);
}

}  // namespace

WebPage::WebPage(WebLayer& layer) : layer_(layer), serial_(nextSerial()) {}

WebPage::~WebPage() {
  *alive_ = false;
  // The callbacks of running requests hold this page's address, so they are cancelled before the
  // members go.
  cancelRequests();
  job_.reset();
  if (canvas_) SDL_FreeSurface(canvas_);
  layer_.forget(*this);
}

// An empty rectangle hides the page but keeps the last size, so a load can still be laid out while
// hidden.
void WebPage::setViewport(const Rect& stageRect) {
  viewport_ = stageRect;
  if (!stageRect.empty()) {
    lastWidth_ = side(stageRect.width);
    lastHeight_ = side(stageRect.height);
  }
}

std::pair<int, int> WebPage::wantedSize() const {
  return {lastWidth_, lastHeight_};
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
  for (auto* requests : {&sheetRequests_, &pictureRequests_}) {
    for (auto& [url, id] : *requests) http.cancel(id);
    requests->clear();
  }
}

bool WebPage::fetching() const {
  return !sheetRequests_.empty() || !pictureRequests_.empty();
}

void WebPage::queue(Notice n) {
  notices_.push_back({n, token_});
}

// The old source and picture are left in place, so the earlier page stays in view until the new
// one is accepted and drawn.
void WebPage::begin(const std::string& url) {
  cancelRequests();
  ++token_;
  ++loads_;
  location_ = url;
  loading_ = true;
  completeSent_ = titleSent_ = false;
}

void WebPage::load(const std::string& url) {
  begin(url);
  // begin() has already run, so the error notice carries this load's token, and the earlier page
  // stays as it was.
  if (!layer_.hosts().allows(url)) return fail("address refused");
  const std::uint64_t token = token_;
  pageRequest_ = layer_.http().get(request(url, kMaxPageBytes),
                                   [this, token](const HttpResponse& r) { onPage(token, r); });
}

void WebPage::stop() {
  cancelRequests();
  // Must be tested before token_ goes up, because it asks whether the source belongs to the load
  // being stopped. A page that had finished loading keeps its source and can still be laid out at
  // a new size.
  if (loading_ && source_ && sourceToken_ == token_) {
    // The stopped page is never drawn; the one shown stays.
    job_.reset();
    source_.reset();
    stale_ = false;
  }
  ++token_;
  loading_ = false;
}

void WebPage::fail(const std::string& why) {
  logInfo("web view: ", location_, ": ", why);
  cancelRequests();
  if (source_ && sourceToken_ == token_) {
    // A refused page is not shown, not even as far as it got.
    job_.reset();
    source_.reset();
    stale_ = false;
    links_.clear();
    shownWidth_ = shownHeight_ = 0;
  }
  loading_ = false;
  queue(Notice::kError);
}

void WebPage::onPage(std::uint64_t token, const HttpResponse& r) {
  if (token != token_) return;
  pageRequest_ = 0;
  if (r.error != HttpResponse::Error::kNone) return fail(r.message);
  // A 4xx answer with a page is shown, as a browser would; a server error is not.
  const bool shown = (r.status >= 200 && r.status < 300) || (r.status >= 400 && r.status < 500);
  // A 404 that carries HTML goes on; a 304 or a 500 ends here.
  if (!shown) return fail("status " + std::to_string(r.status));
  if (!isHtml(r.contentType)) return fail("not a page: " + r.contentType);
  auto source = std::make_unique<Source>();
  source->html = r.body;
  // After a redirect, relative links start from the address that answered.
  source->base = r.finalUrl.empty() ? location_ : r.finalUrl;
  source_ = std::move(source);
  accept();
}

void WebPage::showDocument(const std::string& html, const std::string& baseUrl) {
  begin(baseUrl);
  auto source = std::make_unique<Source>();
  source->html = html;
  source->base = baseUrl;
  source_ = std::move(source);
  accept();
}

// The page's source is this load's from now on; the worker's first run is due.
void WebPage::accept() {
  // A run of the earlier page must go: once sourceToken_ equals token_, endRun() would take its
  // result for this load's.
  job_.reset();
  sourceToken_ = token_;
  stale_ = true;
  failedSize_ = {};
  title_.clear();
}

void WebPage::fetchSheets(const std::vector<std::string>& urls) {
  int asked = 0;
  for (const std::string& url : urls) {
    if (sheetRequests_.count(url)) continue;
    // A sheet that is refused or over the limit is recorded with empty text and not requested, so
    // nothing waits for it. Refused addresses count towards the limit too.
    if (asked++ >= kMaxStyleSheets || !layer_.hosts().allows(url)) {
      source_->sheets.push_back({url, ""});
      continue;
    }
    const std::uint64_t token = token_;
    sheetRequests_[url] = layer_.http().get(
        request(url, kMaxStyleBytes),
        [this, token, url](const HttpResponse& r) { onStyleSheet(token, url, r); });
  }
  // With nothing to wait for, the next run is due at once; otherwise the last answer in
  // onStyleSheet() does the same.
  if (sheetRequests_.empty()) {
    source_->sheetsFetched = true;
    stale_ = true;
  }
}

void WebPage::onStyleSheet(std::uint64_t token, const std::string& url, const HttpResponse& r) {
  if (token != token_ || !source_) return;
  sheetRequests_.erase(url);
  // A missing style sheet leaves the page unstyled, as in any browser.
  const bool css = r.ok() && lower(r.contentType).rfind("text/css", 0) == 0;
  source_->sheets.push_back({url, css ? r.body : ""});
  if (sheetRequests_.empty()) {
    source_->sheetsFetched = true;
    stale_ = true;
  }
}

void WebPage::fetchPictures(const std::vector<std::string>& urls) {
  // Failed and refused pictures are stored with empty data, so they are known as well and a later
  // run does not ask for them again.
  auto known = [&](const std::string& url) {
    return pictureRequests_.count(url) ||
           std::any_of(source_->pictures.begin(), source_->pictures.end(),
                       [&](const auto& p) { return p.first == url; });
  };
  for (const std::string& url : urls) {
    const std::size_t count = source_->pictures.size() + pictureRequests_.size();
    if (count >= static_cast<std::size_t>(PageRenderer::kMaxPictures) || known(url)) continue;
    if (!layer_.hosts().allows(url)) {
      source_->pictures.push_back({url, ""});  // never asked; the page shows without it
      continue;
    }
    const std::uint64_t token = token_;
    pictureRequests_[url] =
        layer_.http().get(request(url, WebImage::kMaxBytes),
                          [this, token, url](const HttpResponse& r) { onPicture(token, url, r); });
  }
}

void WebPage::onPicture(std::uint64_t token, const std::string& url, const HttpResponse& r) {
  if (token != token_ || !source_) return;
  pictureRequests_.erase(url);
  if (!r.ok()) logInfo("web view: picture not shown: ", url);
  source_->pictures.push_back({url, r.ok() ? r.body : ""});
  // Five pictures cause one more run after the last of them, not five.
  if (pictureRequests_.empty()) stale_ = true;
}

bool WebPage::runDue() const {
  if (job_ || !source_ || fetching()) return false;
  const auto size = wantedSize();
  if (size.first <= 0 || size.second <= 0) return false;
  // New content is laid out even while the page is hidden, at the last size it had.
  if (stale_) return true;
  // Laid out again at a new size only while shown, and never again at a
  // size the worker could not manage.
  return !viewport_.empty() && size != std::make_pair(shownWidth_, shownHeight_) &&
         size != failedSize_;
}

void WebPage::startRun() {
  PageRequest r;
  // Kept for endRun(), since the viewport may change while the job runs.
  jobSize_ = wantedSize();
  r.width = jobSize_.first;
  r.height = jobSize_.second;
  r.font = layer_.font().string();
  r.base = source_->base;
  r.html = source_->html;
  r.sheetsFetched = source_->sheetsFetched;
  r.sheets = source_->sheets;
  r.pictures = source_->pictures;
  stale_ = false;
  job_ = std::make_unique<PageJob>(layer_.worker(), layer_.limits(), r);
}

void WebPage::step() {
  if (job_) {
    if (!job_->step()) return;
    endRun();
  }
  // Also reached when a run has just ended, so a follow-up run starts in the same step.
  if (runDue()) startRun();
}

void WebPage::endRun() {
  // job_ is emptied first because settleIfDone() counts a job as unfinished work. The local owner
  // keeps result valid to the end of the method.
  const std::unique_ptr<PageJob> job = std::move(job_);
  // False for a new layout of a finished page, or when another load has begun meanwhile; a failure
  // is then logged and sends no notice.
  const bool forLoad = loading_ && sourceToken_ == token_;
  std::optional<PageResult>& result = job->result();
  std::string failure = job->failure();
  if (result && result->kind == PageResult::Kind::kRefused) failure = "refused: " + result->reason;
  // Sheets are handed over once. Answering a second request in the same way could go round without
  // end.
  if (result && result->kind == PageResult::Kind::kNeedsSheets && source_->sheetsFetched) {
    failure = "the page worker asked for the style sheets twice";
  }
  if (result && result->kind == PageResult::Kind::kDrawn &&
      std::make_pair(result->width, result->height) != jobSize_) {
    failure = "the page worker drew at another size";
  }
  if (!result || !failure.empty()) {
    if (forLoad) return fail(failure);
    logInfo("web view: ", location_, ": not laid out at ", jobSize_.first, "x", jobSize_.second,
            ": ", failure);
    // Keeps runDue() from trying this size again; the picture drawn before is left alone.
    failedSize_ = jobSize_;
    return;
  }
  for (const std::string& note : result->notes) logInfo("web view: ", location_, ": ", note);
  if (result->kind == PageResult::Kind::kNeedsSheets) return fetchSheets(result->sheets);
  title_ = result->title;
  if (forLoad && !titleSent_ && !title_.empty()) {
    titleSent_ = true;
    queue(Notice::kTitle);
  }
  const std::vector<std::string> pictures = std::move(result->pictures);
  show(std::move(*result));
  if (forLoad) fetchPictures(pictures);
  // Comes after fetchPictures(), so pictures still on their way hold the completion back.
  settleIfDone();
}

void WebPage::show(PageResult&& r) {
  // A surface of the right size is reused; otherwise it is freed, and a pointer that canvas() gave
  // out earlier is no longer valid.
  if (canvas_ && (canvas_->w != r.width || canvas_->h != r.height)) {
    SDL_FreeSurface(canvas_);
    canvas_ = nullptr;
  }
  if (!canvas_) {
    canvas_ = SDL_CreateRGBSurfaceWithFormat(0, r.width, r.height, 32, SDL_PIXELFORMAT_ARGB8888);
  }
  shownWidth_ = shownHeight_ = 0;
  links_.clear();
  if (!canvas_) return;
  for (int y = 0; y < r.height; ++y) {
    // Rows are copied one at a time because SDL may pad them: 320 pixels take 1280 bytes, and
    // pitch can be more.
    std::memcpy(static_cast<char*>(canvas_->pixels) + static_cast<std::size_t>(y) * canvas_->pitch,
                r.pixels.data() + static_cast<std::size_t>(y) * r.width,
                static_cast<std::size_t>(r.width) * 4);
  }
  shownWidth_ = r.width;
  shownHeight_ = r.height;
  links_ = std::move(r.links);
  ++version_;
}

void WebPage::settleIfDone() {
  if (completeSent_ || !loading_ || pageRequest_ || fetching() || job_ || stale_ ||
      sourceToken_ != token_ || !source_)
    return;
  completeSent_ = true;
  loading_ = false;
  queue(Notice::kComplete);
}

SDL_Surface* WebPage::canvas() {
  if (!canvas_ || viewport_.empty()) return nullptr;
  // Between a change of size and the next finished run the picture does not fit the view, so none
  // is given.
  if (std::make_pair(shownWidth_, shownHeight_) != wantedSize()) return nullptr;
  return canvas_;
}

bool WebPage::settled() const {
  return notices_.empty() && !job_ && !runDue();
}

bool WebPage::pollFor(pollfd& p, int& msLeft) const {
  if (!job_) return false;
  job_->pollFor(p);
  msLeft = job_->msLeft();
  return true;
}

// The drawn page does not change under a finger: only the lift is a tap.
void WebPage::touchDown(int, int) {}

void WebPage::touchUp(int x, int y) {
  // The link boxes belong to the drawn picture, so without one there is nothing to hit.
  if (!canvas()) return;
  std::string url;
  for (const PageLink& link : links_) {
    for (const PageBox& b : link.boxes) {
      // The search goes on after a hit: where boxes overlap, the last link wins.
      if (b.contains(x, y)) url = link.url;
    }
  }
  if (url.empty()) return;
  // Only web addresses are followed; file:, data:, javascript: and about:
  // links do nothing at all.
  const auto parsed = Url::parse(url);
  if (!parsed) return;
  url = parsed->str();
  // The handler may destroy this page, so a weak pointer taken before the call tells whether
  // members may still be used.
  const auto alive = std::weak_ptr<bool>(alive_);
  if (onLocationChanging && !onLocationChanging(url)) return;
  if (alive.expired()) return;
  load(url);
}

void WebPage::deliver() {
  if (notices_.empty()) return;
  // Taken out first, so a notice queued by a handler waits for the next deliver() and does not
  // disturb this loop.
  auto pending = std::exchange(notices_, {});
  const auto alive = std::weak_ptr<bool>(alive_);
  for (const auto& [notice, token] : pending) {
    if (alive.expired()) return;
    // A handler that calls load() or stop() raises token_, and the notices left from before are
    // dropped.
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
