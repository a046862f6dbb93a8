/*
 * Takes one page from HTML to pixels and link boxes. render() counts and parses the page first,
 * and returns early with a refusal or with the style sheets it still needs; otherwise it builds a
 * PageRenderer and calls draw(). During layout and drawing litehtml works through a WebContainer
 * made on the renderer, which holds the base address, title, decoded pictures and the list of
 * pictures asked for. What gathers there goes into the result after the document is gone.
 */
#include "platform/sdl/PageRenderer.h"

#include <gumbo.h>
#include <litehtml.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/net/Url.h"
#include "platform/sdl/WebContainer.h"
#include "platform/sdl/WebFonts.h"
#include "platform/sdl/WebImage.h"
#include "platform/sdl/WebMasterStyle.h"

namespace platform {
namespace {

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Start tags in the text: at least as many as the elements it writes out
// (the parser adds only a few of its own), counted before anything is parsed.
std::size_t startTags(const std::string& html) {
  std::size_t n = 0;
  for (std::size_t i = 0; i + 1 < html.size(); ++i) {
    // Adds 1 for each "<" followed by a letter, so "<p>a</p><br>" counts 2 and closing tags count
    // nothing. The cast matters because isalpha is undefined for negative char values.
    n += html[i] == '<' && std::isalpha(static_cast<unsigned char>(html[i + 1]));
  }
  return n;
}

struct Scan {
  int depth = 0;
  int elements = 0;
  std::vector<std::string> sheets;  // the style sheets linked, in order
};

// Walks the parsed tree with its own stack rather than by recursion, because the depth is not yet
// known to be within the cap. The root has depth 1.
Scan scan(GumboNode* root) {
  Scan s;
  std::vector<std::pair<GumboNode*, int>> todo{{root, 1}};
  while (!todo.empty()) {
    auto [node, depth] = todo.back();
    todo.pop_back();
    if (node->type != GUMBO_NODE_ELEMENT) continue;
    ++s.elements;
    s.depth = std::max(s.depth, depth);
    const GumboElement& el = node->v.element;
    if (el.tag == GUMBO_TAG_LINK) {
      const GumboAttribute* rel = gumbo_get_attribute(&el.attributes, "rel");
      const GumboAttribute* href = gumbo_get_attribute(&el.attributes, "href");
      if (rel && href && lower(rel->value).find("stylesheet") != std::string::npos) {
        // Copied into a string, so the list outlives the parser's output, which render() destroys
        // right after the scan.
        s.sheets.push_back(href->value);
      }
    }
    // Pushed last to first so that they are popped first to last, which keeps the sheets in
    // document order.
    for (unsigned i = el.children.length; i-- > 0;) {
      todo.push_back({static_cast<GumboNode*>(el.children.data[i]), depth + 1});
    }
  }
  return s;
}

PageResult refused(std::string why) {
  PageResult r;
  r.kind = PageResult::Kind::kRefused;
  r.reason = std::move(why);
  return r;
}

// The border box of an element in page pixels, cut to the canvas.
bool boxOf(const litehtml::element& el, int w, int h, PageBox& out) {
  // The placement covers the content alone, so padding and border are added on each side. With x
  // 10, width 50, padding 4 and border 1 the box runs from 5 to 65; on a canvas 60 wide it becomes
  // x 5, width 55. False means nothing of it is left on the canvas.
  litehtml::position p = el.get_placement();
  const int left = p.x - el.padding_left() - el.border_left();
  const int top = p.y - el.padding_top() - el.border_top();
  const int right = p.x + p.width + el.padding_right() + el.border_right();
  const int bottom = p.y + p.height + el.padding_bottom() + el.border_bottom();
  out.x = std::clamp(left, 0, w);
  out.y = std::clamp(top, 0, h);
  out.width = std::clamp(right, 0, w) - out.x;
  out.height = std::clamp(bottom, 0, h) - out.y;
  return out.width > 0 && out.height > 0;
}

// Every shown link and the boxes of everything inside it, so a tap finds the
// link litehtml's own click would: the one around what was hit.
std::vector<PageLink> findLinks(const litehtml::element::ptr& root, const std::string& base, int w,
                                int h) {
  std::vector<PageLink> links;
  std::size_t boxes = 0;
  // Each entry carries the index of the link around it, or -1 outside links.
  std::vector<std::pair<litehtml::element::ptr, int>> todo{{root, -1}};
  while (!todo.empty()) {
    auto [el, link] = todo.back();
    todo.pop_back();
    // Skipping a hidden element skips everything inside it too.
    if (!el || !el->is_visible()) continue;
    const char* tag = el->get_tagName();
    const char* href = el->get_attr("href");
    if (tag && std::strcmp(tag, "a") == 0 && href && links.size() < PageWire::kMaxLinks) {
      links.push_back({Url::resolve(base, href), {}});
      // The new index replaces the outer one for this element and its children. Once kMaxLinks is
      // reached, further anchors keep the index they inherited.
      link = static_cast<int>(links.size()) - 1;
    }
    PageBox b;
    if (link >= 0 && boxes < PageWire::kMaxBoxes && boxOf(*el, w, h, b)) {
      links[link].boxes.push_back(b);
      ++boxes;
    }
    for (std::size_t i = el->get_children_count(); i-- > 0;) {
      todo.push_back({el->get_child(static_cast<int>(i)), link});
    }
  }
  links.erase(
      std::remove_if(links.begin(), links.end(), [](const PageLink& l) { return l.boxes.empty(); }),
      links.end());
  return links;
}

}  // namespace

PageResult PageRenderer::render(const PageRequest& request) {
  if (request.width <= 0 || request.height <= 0) return refused("no size to lay out at");
  const std::string cap = std::to_string(kMaxElements);
  // The cheap count comes before the parser, so a huge page is refused without building its tree.
  // The parser can add elements, so the count is checked again after the scan.
  const std::size_t tags = startTags(request.html);
  if (tags > static_cast<std::size_t>(kMaxElements)) {
    return refused(std::to_string(tags) + " elements, more than " + cap);
  }
  GumboOutput* out =
      gumbo_parse_with_options(&kGumboDefaultOptions, request.html.data(), request.html.size());
  if (!out) return refused("not parsed");
  const Scan s = scan(out->root);
  gumbo_destroy_output(&kGumboDefaultOptions, out);
  if (s.elements > kMaxElements) {
    return refused(std::to_string(s.elements) + " elements, more than " + cap);
  }
  if (s.depth > kMaxDepth) return refused("elements nested too deep");
  // With sheetsFetched set, sheets are not asked for again, even if some are missing, so the
  // exchange cannot go round in circles.
  if (!request.sheetsFetched && !s.sheets.empty()) {
    PageResult r;
    r.kind = PageResult::Kind::kNeedsSheets;
    for (const std::string& href : s.sheets) {
      const std::string url = Url::resolve(request.base, href);
      // Compared after resolving, so two spellings of one address are asked for once.
      if (r.sheets.size() < PageWire::kMaxItems &&
          std::find(r.sheets.begin(), r.sheets.end(), url) == r.sheets.end()) {
        r.sheets.push_back(url);
      }
    }
    return r;
  }
  PageRenderer page(request);
  return page.draw();
}

PageRenderer::PageRenderer(const PageRequest& request)
    : request_(request), fonts_(std::make_unique<WebFonts>(request.font)), base_(request.base) {
  for (const auto& [url, bytes] : request.pictures) {
    SDL_Surface* s = bytes.empty() ? nullptr : WebImage::decode(bytes);
    if (!s) {
      notes_.push_back("picture not shown: " + url);
    } else if (!pictures_.emplace(url, s).second) {
      SDL_FreeSurface(s);
    }
  }
}

PageRenderer::~PageRenderer() {
  for (auto& [url, s] : pictures_) SDL_FreeSurface(s);
}

// Meant for one call per renderer, since it moves the notes out.
PageResult PageRenderer::draw() {
  const int w = width(), h = height();
  PageResult r;
  {
    litehtml::context context;
    context.load_master_stylesheet(webMasterStyle());
    WebContainer container(*this);
    // Declared after the container and the context, so the document is destroyed first, while both
    // still exist.
    auto doc = litehtml::document::createFromUTF8(request_.html.c_str(), &container, &context);
    // Layout must precede drawing and findLinks(), which read the placements it sets. Only the
    // width is given; what falls below h is cut off by the canvas.
    doc->render(w);
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!canvas) return refused("no canvas");
    SDL_FillRect(canvas, nullptr, SDL_MapRGBA(canvas->format, 255, 255, 255, 255));
    const litehtml::position clip(0, 0, w, h);
    doc->draw(reinterpret_cast<litehtml::uint_ptr>(canvas), 0, 0, &clip);
    r.pixels.resize(static_cast<std::size_t>(w) * h);
    // Copied row by row because a surface's pitch may exceed w * 4 bytes, while the result's rows
    // lie close together.
    for (int y = 0; y < h; ++y) {
      std::memcpy(
          r.pixels.data() + static_cast<std::size_t>(y) * w,
          static_cast<const char*>(canvas->pixels) + static_cast<std::size_t>(y) * canvas->pitch,
          static_cast<std::size_t>(w) * 4);
    }
    SDL_FreeSurface(canvas);
    r.links = findLinks(doc->root(), base_, w, h);
  }
  r.kind = PageResult::Kind::kDrawn;
  r.title = title_;
  r.pictures = asked_;
  r.notes = std::move(notes_);
  r.width = w;
  r.height = h;
  return r;
}

void PageRenderer::setBaseUrl(const std::string& url) {
  // Resolved against the present base, so a relative address works as well.
  base_ = Url::resolve(base_, url);
}

void PageRenderer::requestImage(const std::string& url) {
  // Checked before the cap, so a picture used many times takes one place.
  if (std::find(asked_.begin(), asked_.end(), url) != asked_.end()) return;
  if (static_cast<int>(asked_.size()) < kMaxPictures) asked_.push_back(url);
}

// The surface stays owned by the map and is freed with the renderer; null means not supplied or
// not decoded.
SDL_Surface* PageRenderer::image(const std::string& url) const {
  auto it = pictures_.find(url);
  return it == pictures_.end() ? nullptr : it->second;
}

std::string PageRenderer::styleSheet(const std::string& url) const {
  for (const auto& [address, text] : request_.sheets) {
    if (address == url) return text;
  }
  return "";
}

}  // namespace platform
