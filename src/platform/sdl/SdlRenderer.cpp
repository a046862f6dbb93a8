#include "platform/sdl/SdlRenderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "platform/display/Picture.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "platform/log/Log.h"
#include "platform/sdl/FocusRing.h"
#include "platform/sdl/SdlText.h"
#include "platform/sdl/WebLayer.h"
#include "platform/sdl/WebPage.h"

namespace platform {
namespace {

// Rounds to nearest before clamping, so 127.5 gives 128, -3 gives 0 and 300 gives 255.
Uint8 clampByte(double v) {
  return static_cast<Uint8>(std::clamp(std::lround(v), 0L, 255L));
}

// An image's B, G, R, A pixels seen as a surface, not copied: on a
// little-endian machine that is the frame's own ARGB order, so textures are
// made and copies scaled without reordering each pixel's channels.
SDL_Surface* surfaceOver(const std::vector<std::uint8_t>& bgra, int w, int h) {
  return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(bgra.data()), w, h, 32, w * 4,
                                            SDL_PIXELFORMAT_BGRA32);
}

// The image scaled nearest-neighbour to w x h into a surface of the frame's
// order; null on failure. Touches no renderer, so any thread may call it.
SDL_Surface* scaledSurface(const Image& img, int w, int h) {
  SDL_Surface* src = surfaceOver(img.pixels(), img.width(), img.height());
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  const bool scaled = src && out && SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE) == 0 &&
                      SDL_BlitScaled(src, nullptr, out, nullptr) == 0;
  if (src) SDL_FreeSurface(src);
  if (!scaled && out) {
    SDL_FreeSurface(out);
    out = nullptr;
  }
  return out;
}

bool beyondModulation(const ColorTransform& ct) {
  return ct.redOffset < 0 || ct.greenOffset < 0 || ct.blueOffset < 0 || ct.redMultiplier > 1 ||
         ct.greenMultiplier > 1 || ct.blueMultiplier > 1;
}

bool wantsOffset(const ColorTransform& ct) {
  return ct.redOffset > 0 || ct.greenOffset > 0 || ct.blueOffset > 0;
}

// Where SDL's software renderer puts a coordinate or size it is given as a
// float: on the whole pixel toward zero.
int placed(double v) {
  return static_cast<int>(static_cast<float>(v));
}

PixelRect moved(const PixelRect& r, int dx, int dy) {
  return r.empty() ? PixelRect{} : PixelRect{r.x + dx, r.y + dy, r.w, r.h};
}

// Changed pixels are kept as a few rectangles: one whose box with another is
// little larger than the two is merged with it (a thin strip across a small
// box is not), and past the most kept a new one joins the one it grows least.
void addDamage(std::vector<PixelRect>& list, const PixelRect& changed, const PixelRect& output,
               size_t most) {
  const PixelRect r = changed.intersected(output);
  if (r.empty()) return;
  for (PixelRect& d : list) {
    if (d.contains(r)) return;
    const PixelRect both = d.united(r);
    if (both.area() * 4 <= (d.area() + r.area()) * 5) {
      d = both;
      return;
    }
  }
  if (list.size() < most) {
    list.push_back(r);
    return;
  }
  auto growth = [&](const PixelRect& d) { return d.united(r).area() - d.area(); };
  PixelRect* best = &list.front();
  for (PixelRect& d : list)
    if (growth(d) < growth(*best)) best = &d;
  *best = best->united(r);
}

// r without c, as up to four rectangles.
void subtract(const PixelRect& r, const PixelRect& c, std::vector<PixelRect>& out) {
  const PixelRect in = r.intersected(c);
  if (in.empty()) {
    out.push_back(r);
    return;
  }
  const PixelRect parts[4] = {{r.x, r.y, r.w, in.y - r.y},
                              {r.x, in.y + in.h, r.w, r.y + r.h - in.y - in.h},
                              {r.x, in.y, in.x - r.x, in.h},
                              {in.x + in.w, in.y, r.x + r.w - in.x - in.w, in.h}};
  for (const PixelRect& part : parts)
    if (!part.empty()) out.push_back(part);
}

// The smallest rectangle holding every pixel of a surface that is not fully
// transparent; empty when none is.
SDL_Rect inkOf(SDL_Surface* s) {
  if (s->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(s)) return {0, 0, s->w, s->h};
  int left = s->w, right = -1, top = s->h, bottom = -1;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const std::uint8_t*>(s->pixels) +
                                                      static_cast<std::ptrdiff_t>(y) * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      if ((row[x] >> 24) == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = y;
    }
  }
  if (right < 0) return {0, 0, 0, 0};
  return {left, top, right - left + 1, bottom - top + 1};
}

// The rows a fill with rounded corners is drawn as, one span each.
void roundedRows(double x0, double y0, double w, double h, double rad,
                 std::vector<SDL_FRect>& out) {
  const int rows = static_cast<int>(std::ceil(h));
  out.clear();
  for (int i = 0; i < rows; ++i) {
    const double yy = i + 0.5;
    double inset = 0;
    if (yy < rad) inset = rad - std::sqrt(rad * rad - (rad - yy) * (rad - yy));
    if (yy > h - rad)
      inset = rad - std::sqrt(std::max(0.0, rad * rad - (yy - (h - rad)) * (yy - (h - rad))));
    out.push_back(
        {float(x0 + inset), float(y0 + i), float(w - 2 * inset), float(std::min(1.0, h - i))});
  }
}

// Moving a pixel costs a small share of drawing one (a row of memory copied
// against layers of pictures blended).
constexpr long long kDrawnPerMoved = 8;
// A frame with moved pixels keeps its changes in a few more rectangles: the
// strips and the leaves that did not move lie apart.
constexpr size_t kMostAreasMoved = 12;

}  // namespace

struct SdlRenderer::ScaledPixels {
  SDL_Surface* surface = nullptr;
  ScaledPixels() = default;
  ScaledPixels(const ScaledPixels&) = delete;
  ScaledPixels& operator=(const ScaledPixels&) = delete;
  ~ScaledPixels() {
    if (surface) SDL_FreeSurface(surface);
  }
};

SDL_Texture* SdlRenderer::textureFrom(const std::vector<std::uint8_t>& bgra, int w, int h,
                                      SDL_BlendMode blend) {
  SDL_Surface* s = surfaceOver(bgra, w, h);
  if (!s) return nullptr;
  SDL_Texture* tex = textureFrom(s, blend);
  SDL_FreeSurface(s);
  return tex;
}

// Leaves the surface to the caller. Nearest scaling keeps hard pixel edges when a picture is
// enlarged. The blend mode set here is a starting value: blit changes it on the main texture at
// each draw, but leaves a silhouette's additive mode as it is.
SDL_Texture* SdlRenderer::textureFrom(SDL_Surface* s, SDL_BlendMode blend) {
  SDL_Texture* tex = SDL_CreateTextureFromSurface(r_, s);
  if (!tex) return nullptr;
  SDL_SetTextureBlendMode(tex, blend);
  SDL_SetTextureScaleMode(tex, SDL_ScaleModeNearest);
  ++texturesCreated_;
  return tex;
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SdlText& text)
    : r_(renderer),
      text_(text),
      workers_(std::make_unique<WorkerPool>(WorkerPool::threadsForMachine())) {
  SDL_RendererInfo info;
  software_ = SDL_GetRendererInfo(r_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlRenderer::~SdlRenderer() {
  workers_.reset();
  for (auto& [k, e] : images_) {
    if (e.texture) SDL_DestroyTexture(e.texture);
    if (e.silhouette) SDL_DestroyTexture(e.silhouette);
    for (auto& [ct, tex] : e.exact) SDL_DestroyTexture(tex);
    for (auto& sc : e.scaled) {
      if (sc.texture) SDL_DestroyTexture(sc.texture);
    }
  }
  for (auto& [k, e] : texts_) {
    if (e.texture) SDL_DestroyTexture(e.texture);
  }
  for (auto& [k, e] : webTextures_) {
    if (e.texture) SDL_DestroyTexture(e.texture);
  }
}

const std::vector<PixelRect>& SdlRenderer::draw(Stage& stage, double scale, double offsetX,
                                                double offsetY) {
  ++frame_;
  ++pass_;
  scale_ = scale;
  offX_ = offsetX;
  offY_ = offsetY;
  if (SDL_GetRendererOutputSize(r_, &outW_, &outH_) != 0) outW_ = outH_ = 0;
  const PixelRect output{0, 0, outW_, outH_};
  if (output != output_ || scale != lastScale_ || offsetX != lastOffX_ || offsetY != lastOffY_)
    redrawAll_ = true;
  output_ = output;
  lastScale_ = scale;
  lastOffX_ = offsetX;
  lastOffY_ = offsetY;

  items_.clear();
  clips_.assign(1, output);
  changes_.clear();
  moves_.clear();
  scroll_ = Scroll{};
  shift_ = Shift{};
  // Pixels can be moved on a frame the renderer writes one to one.
  canShift_ = false;
  if (track_ && !redrawAll_ && target_ && !SDL_MUSTLOCK(target_) && target_->w == outW_ &&
      target_->h == outH_) {
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(r_, &scaleX, &scaleY);
    SDL_Rect view;
    SDL_RenderGetViewport(r_, &view);
    canShift_ = scaleX == 1 && scaleY == 1 && view.x == 0 && view.y == 0;
  }
  PixelRect covered;
  collect(stage, Transform{}, ColorTransform{}, 1.0, 0, covered);
  settleCovers();
  collectWebViews();
  stage_ = &stage;
  // The focus ring is drawn above everything: where it was and where it is
  // are redrawn when it moves, shows or hides.
  ring_ = FocusRing::bounds(stage, scale_, offX_, offY_);
  if (track_ && ring_ != lastRing_) {
    damage(lastRing_, true);
    damage(ring_);
  }

  findRedrawn();
  lastRing_ = ring_;
  redrawAll_ = false;
  if (!shift_.area.empty()) shiftPixels();
  SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
  for (const PixelRect& area : redrawn_) {
    splitIntoBands(area);
    for (const PixelRect& band : bands_) drawArea(band);
  }
  if (frame_ % 48 == 0) {
    evictText();
    evictScaled();
  }
  presented_ = redrawn_;
  if (!shift_.area.empty()) presented_.push_back(shift_.area);
  return presented_;
}

// Moves the pixels of the frame into the shift's area from where they were,
// row by row in the order that reads each before it is overwritten.
void SdlRenderer::shiftPixels() {
  SDL_RenderFlush(r_);
  const PixelRect& to = shift_.area;
  const int bytesPerPixel = target_->format->BytesPerPixel;
  auto* pixels = static_cast<std::uint8_t*>(target_->pixels);
  auto at = [&](int x, int y) {
    return pixels + static_cast<std::ptrdiff_t>(y) * target_->pitch +
           static_cast<std::ptrdiff_t>(x) * bytesPerPixel;
  };
  const size_t rowBytes = static_cast<size_t>(to.w) * static_cast<size_t>(bytesPerPixel);
  const int fromX = to.x - shift_.dx;
  if (shift_.dy > 0) {
    for (int y = to.y + to.h - 1; y >= to.y; --y)
      std::memmove(at(to.x, y), at(fromX, y - shift_.dy), rowBytes);
  } else {
    for (int y = to.y; y < to.y + to.h; ++y)
      std::memmove(at(to.x, y), at(fromX, y - shift_.dy), rowBytes);
  }
}

// Draws one area from the topmost element that sets every pixel of it (what
// lies under that, and the black beneath, need not be drawn), else from black.
void SdlRenderer::drawArea(const PixelRect& area) {
  clipSet_ = false;
  area_ = area;
  SDL_RenderSetClipRect(r_, nullptr);
  size_t first = items_.size();
  while (first > 0 && !items_[first - 1].cover.contains(area)) --first;
  if (first > 0) {
    --first;
  } else {
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
    if (area == output_) {
      SDL_RenderClear(r_);
    } else {
      SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
      const SDL_Rect fill{area.x, area.y, area.w, area.h};
      SDL_RenderFillRect(r_, &fill);
    }
  }
  for (size_t i = first; i < items_.size(); ++i) drawItem(items_[i]);
  setClip(area);
  drawWebViews();
  if (stage_) FocusRing::draw(r_, *stage_, scale_, offX_, offY_);
  SDL_RenderSetClipRect(r_, nullptr);
  clipSet_ = false;
}

// Cuts an area across at the top and bottom edges of the opaque elements
// that span its width (rows of a list, each with its own background), so
// that each band can start from the one covering it; never through a copy
// whose pixels depend on where it is cut, nor through a web view.
void SdlRenderer::splitIntoBands(const PixelRect& area) {
  bands_.assign(1, area);
  if (!track_) return;
  const int top = area.y, bottom = area.y + area.h;
  cuts_.clear();
  for (const Item& item : items_) {
    const PixelRect& c = item.cover;
    if (c.empty() || c.x > area.x || c.x + c.w < area.x + area.w) continue;
    for (int y : {c.y, c.y + c.h})
      if (y > top && y < bottom) cuts_.push_back(y);
  }
  if (cuts_.empty()) return;
  auto crosses = [](const PixelRect& r, int y) { return r.y < y && r.y + r.h > y; };
  std::erase_if(cuts_, [&](int y) {
    for (const Item& item : items_)
      if (item.clipSensitive && item.bounds.intersects(area) && crosses(item.bounds, y))
        return true;
    for (const WebItem& w : webItems_)
      if (w.at.intersects(area) && crosses(w.at, y)) return true;
    return false;
  });
  std::sort(cuts_.begin(), cuts_.end());
  cuts_.erase(std::unique(cuts_.begin(), cuts_.end()), cuts_.end());
  bands_.clear();
  int from = top;
  for (int y : cuts_) {
    bands_.push_back({area.x, from, area.w, y - from});
    from = y;
  }
  bands_.push_back({area.x, from, area.w, bottom - from});
}

void SdlRenderer::damage(const PixelRect& changed, bool was) {
  const PixelRect r = changed.intersected(output_);
  if (!r.empty()) changes_.push_back({r, was});
}

// The whole output, unless only changes are redrawn and they cover less than
// the share: then their rectangles, with the scrolled content's pixels moved
// where that leaves less to draw.
void SdlRenderer::findRedrawn() {
  redrawn_.clear();
  if (!track_ || redrawAll_) {
    redrawn_.push_back(output_);
    return;
  }
  auto total = [](const std::vector<PixelRect>& areas) {
    long long sum = 0;
    for (const PixelRect& a : areas) sum += a.area();
    return sum;
  };
  const double most = kWholeFrameShare * static_cast<double>(output_.area());
  plainDamage(damage_);
  growAreas(damage_);
  const long long plain = total(damage_);
  const long long plainCost = static_cast<double>(plain) > most ? output_.area() : plain;
  Shift shift;
  if (scroll_.found && shiftDamage(shiftAreas_, shift)) {
    growAreas(shiftAreas_);
    const long long left = total(shiftAreas_);
    if (static_cast<double>(left) <= most &&
        left + shift.area.area() / kDrawnPerMoved < plainCost) {
      shift_ = shift;
      std::swap(redrawn_, shiftAreas_);
      return;
    }
  }
  if (static_cast<double>(plain) > most) {
    redrawn_.push_back(output_);
    return;
  }
  std::swap(redrawn_, damage_);
}

void SdlRenderer::plainDamage(std::vector<PixelRect>& out) const {
  out.clear();
  for (const Change& c : changes_) addDamage(out, c.r, output_, kMostAreas);
  for (const Move& m : moves_) {
    if (!m.changed) continue;
    addDamage(out, m.was, output_, kMostAreas);
    addDamage(out, items_[m.item].bounds, output_, kMostAreas);
  }
}

// With the content's pixels moved by the move most of it made, a pixel of
// the moved area is right unless something there differs from what was where
// it came from: a leaf that did not move so, anything outside the content
// drawn there now or then (beneath the content it counts only where no
// opaque moved leaf covers it), the web views and the focus ring. Those, the
// strips the move uncovers and the other changes are redrawn.
bool SdlRenderer::shiftDamage(std::vector<PixelRect>& out, Shift& shift) {
  struct Tally {
    int dx, dy;
    long long area;
  };
  std::array<Tally, 4> tallies{};
  size_t kinds = 0;
  for (const Move& m : moves_) {
    if (!m.whole || (m.dx == 0 && m.dy == 0)) continue;
    size_t i = 0;
    while (i < kinds && (tallies[i].dx != m.dx || tallies[i].dy != m.dy)) ++i;
    if (i == kinds) {
      if (kinds == tallies.size()) continue;
      tallies[kinds++] = {m.dx, m.dy, 0};
    }
    tallies[i].area += items_[m.item].bounds.area();
  }
  if (kinds == 0) return false;
  const Tally& best =
      *std::max_element(tallies.begin(), tallies.begin() + static_cast<std::ptrdiff_t>(kinds),
                        [](const Tally& a, const Tally& b) { return a.area < b.area; });
  const int dx = best.dx, dy = best.dy;
  const PixelRect window = clips_[static_cast<size_t>(scroll_.clip)];
  const PixelRect to = window.intersected(moved(window, dx, dy));
  if (to.empty()) return false;

  out.clear();
  auto add = [&](const PixelRect& r) { addDamage(out, r, output_, kMostAreasMoved); };
  auto onMoved = [&](const PixelRect& r) { return moved(r, dx, dy).intersected(to); };
  for (const Change& c : changes_) {
    add(c.r);
    if (c.was) add(onMoved(c.r));
  }
  // The strips the move uncovers, cut around the copies that are drawn whole
  // wherever they are touched, so that a thin strip does not grow to their
  // height over the window's width.
  auto addStrip = [&](const PixelRect& strip) {
    pieces_.assign(1, strip.intersected(window));
    for (const Item& item : items_) {
      if (!item.clipSensitive || !item.bounds.intersects(strip)) continue;
      add(item.bounds);
      nextPieces_.clear();
      for (const PixelRect& p : pieces_) subtract(p, item.bounds, nextPieces_);
      std::swap(pieces_, nextPieces_);
    }
    for (const PixelRect& p : pieces_) add(p);
  };
  const int top = window.y, bottom = window.y + window.h;
  const int left = window.x, right = window.x + window.w;
  if (dy > 0) addStrip({left, top, window.w, dy});
  if (dy < 0) addStrip({left, bottom + dy, window.w, -dy});
  if (dx > 0) addStrip({left, top, dx, window.h});
  if (dx < 0) addStrip({right + dx, top, -dx, window.h});
  covers_.clear();
  for (const Move& m : moves_) {
    const Item& item = items_[m.item];
    if (m.whole && m.dx == dx && m.dy == dy) {
      if (!item.cover.empty()) covers_.push_back(item.cover.intersected(to));
      continue;
    }
    add(item.bounds);
    add(onMoved(m.was));
  }
  for (size_t i = 0; i < items_.size(); ++i) {
    if (i == scroll_.begin) i = scroll_.end;
    if (i >= items_.size()) break;
    // An opaque leaf sets exactly the pixels it covers; others may touch
    // their whole bounds.
    const Item& item = items_[i];
    const PixelRect& b = item.cover.empty() ? item.bounds : item.cover;
    if (i < scroll_.begin) {
      addUncovered(out, b.intersected(to));
      addUncovered(out, onMoved(b));
    } else {
      add(b.intersected(to));
      add(onMoved(b));
    }
  }
  for (const auto* list : {&webItems_, &lastWebItems_}) {
    for (const WebItem& w : *list) {
      add(w.at.intersected(to));
      add(onMoved(w.at));
    }
  }
  add(ring_.intersected(to));
  add(onMoved(lastRing_));
  shift = {to, dx, dy};
  return true;
}

// Damages r but for the pixels moved leaves cover.
void SdlRenderer::addUncovered(std::vector<PixelRect>& out, const PixelRect& r) {
  if (r.empty()) return;
  pieces_.assign(1, r);
  for (const PixelRect& c : covers_) {
    if (c.empty()) continue;
    nextPieces_.clear();
    for (const PixelRect& p : pieces_) subtract(p, c, nextPieces_);
    std::swap(pieces_, nextPieces_);
    if (pieces_.empty()) return;
  }
  for (const PixelRect& p : pieces_) addDamage(out, p, output_, kMostAreasMoved);
}

// Each rectangle grown until no copy whose pixels depend on where it is cut
// (a scaled copy SDL samples from the cut's edge) is cut by it, nor a web
// view, and overlapping ones merged where their box costs little more (an
// area drawn again where another overlaps it gives the same pixels).
void SdlRenderer::growAreas(std::vector<PixelRect>& areas) const {
  for (bool changed = true; changed;) {
    changed = false;
    for (PixelRect& area : areas) {
      for (bool grown = true; grown;) {
        grown = false;
        for (const Item& item : items_) {
          if (!item.clipSensitive || !item.bounds.intersects(area) || area.contains(item.bounds))
            continue;
          area = area.united(item.bounds);
          grown = true;
        }
        for (const WebItem& w : webItems_) {
          const PixelRect at = w.at.intersected(output_);
          if (at.intersects(area) && !area.contains(at)) {
            area = area.united(at);
            grown = true;
          }
        }
        changed = changed || grown;
      }
    }
    for (size_t i = 0; i < areas.size(); ++i) {
      for (size_t j = i + 1; j < areas.size(); ++j) {
        const PixelRect both = areas[i].united(areas[j]);
        if (!areas[i].intersects(areas[j]) ||
            both.area() * 4 > (areas[i].area() + areas[j].area()) * 5)
          continue;
        areas[i] = both;
        areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(j));
        changed = true;
        j = i;
      }
    }
  }
}

void SdlRenderer::vanish(DisplayObject& o) {
  if (track_ && o.drawn.pass + 1 == pass_) damage(o.drawn.bounds, true);
}

bool SdlRenderer::scrolls(const DrawnState& was, const Transform& t, const PixelRect& clip) const {
  if (was.pass + 1 != pass_ || was.restacked) return false;
  if (was.key[2] != t.a || was.key[3] != t.d || (was.key[0] == t.tx && was.key[1] == t.ty))
    return false;
  const PixelRect then{static_cast<int>(was.key[4]), static_cast<int>(was.key[5]),
                       static_cast<int>(was.key[6]), static_cast<int>(was.key[7])};
  // Only content that fills much of its clip is worth moving the clip's
  // pixels for.
  return then == clip && was.bounds.area() * 2 >= clip.area();
}

bool SdlRenderer::movedWhole(const DrawnState& was, const std::array<double, 20>& key,
                             std::uint64_t content, const Item& item, int& dx, int& dy) {
  if (was.content != content || was.key[19] != key[19]) return false;
  for (size_t i = 4; i < 15; ++i)
    if (was.key[i] != key[i]) return false;
  const PixelRect now{placed(key[0]), placed(key[1]), placed(key[2]), placed(key[3])};
  const PixelRect then{placed(was.key[0]), placed(was.key[1]), placed(was.key[2]),
                       placed(was.key[3])};
  if (now.w != then.w || now.h != then.h) return false;
  dx = now.x - then.x;
  dy = now.y - then.y;
  auto clipOf = [](const std::array<double, 20>& k) {
    return PixelRect{static_cast<int>(k[15]), static_cast<int>(k[16]), static_cast<int>(k[17]),
                     static_cast<int>(k[18])};
  };
  // Its clip moved with it, or is the scrolled window itself.
  const PixelRect clipNow = clipOf(key), clipThen = clipOf(was.key);
  if (clipNow != moved(clipThen, dx, dy) &&
      !(clipNow == clipThen && clipNow == clips_[static_cast<size_t>(scroll_.clip)]))
    return false;
  bool scaled = false;
  switch (item.kind) {
    case Item::Kind::picture: {
      const Image& img = *static_cast<const Picture&>(*item.object).image();
      scaled = now.w != img.width() || now.h != img.height();
      break;
    }
    case Item::Kind::text:
      scaled = now.w != item.text->w || now.h != item.text->h;
      break;
    case Item::Kind::shape:
      return sameRows(was.key, key, dx, dy);
  }
  // A scaled copy's pixels depend on where it is cut: it must be whole then
  // and now.
  return !scaled || (clipNow.contains(now) && clipThen.contains(then));
}

// Whether a fill drawn at `now` sets the pixels it set at `was`, moved by
// (dx, dy): a square one always does; one with rounded corners when each of
// its rows lands so.
bool SdlRenderer::sameRows(const std::array<double, 20>& was, const std::array<double, 20>& now,
                           int dx, int dy) {
  const double radWas = std::min({was[4], was[2] / 2, was[3] / 2});
  const double radNow = std::min({now[4], now[2] / 2, now[3] / 2});
  if (radWas < 1 && radNow < 1) return true;
  if (radWas < 1 || radNow < 1) return false;
  roundedRows(was[0], was[1], was[2], was[3], radWas, rowsWas_);
  roundedRows(now[0], now[1], now[2], now[3], radNow, rowsNow_);
  if (rowsWas_.size() != rowsNow_.size()) return false;
  for (size_t i = 0; i < rowsNow_.size(); ++i) {
    const SDL_FRect &a = rowsWas_[i], &b = rowsNow_[i];
    if (placed(b.x) != placed(a.x) + dx || placed(b.y) != placed(a.y) + dy ||
        std::max(placed(b.w), 1) != std::max(placed(a.w), 1) ||
        std::max(placed(b.h), 1) != std::max(placed(a.h), 1))
      return false;
  }
  return true;
}

void SdlRenderer::collect(DisplayObject& o, const Transform& parent, const ColorTransform& parentCt,
                          double parentAlpha, int clip, PixelRect& covered) {
  const double alpha = parentAlpha * o.alpha;
  if (!o.visible || alpha <= 0) {
    vanish(o);
    return;
  }
  const Transform t = parent.then(o.x, o.y, o.scaleX, o.scaleY);
  const ColorTransform ct =
      o.colorTransform.isIdentity() ? parentCt : parentCt.concat(o.colorTransform);
  DrawnState& was = o.drawn;
  if (o.isContainer()) {
    auto& c = static_cast<Container&>(o);
    int inner = clip;
    if (c.mask) {
      const Rect m = t.apply(*c.mask);
      const PixelRect r{static_cast<int>(std::floor(m.x * scale_ + offX_)),
                        static_cast<int>(std::floor(m.y * scale_ + offY_)),
                        static_cast<int>(std::ceil(m.width * scale_)),
                        static_cast<int>(std::ceil(m.height * scale_))};
      inner = static_cast<int>(clips_.size());
      clips_.push_back(r.intersected(clips_[static_cast<size_t>(clip)]));
    }
    if (track_ && was.lostPass + 1 == pass_) damage(was.lost, true);
    was.lostPass = 0;
    const PixelRect within = clips_[static_cast<size_t>(clip)];
    // The first container found whose content moved as a whole: its leaves
    // are weighed against the move.
    const bool opens = canShift_ && !scroll_.found && scrolls(was, t, within);
    if (opens) {
      scroll_.open = scroll_.found = true;
      scroll_.begin = items_.size();
      scroll_.clip = clip;
    }
    PixelRect sub;
    if (!clips_[static_cast<size_t>(inner)].empty()) {
      for (int i = 0; i < c.numChildren(); ++i) collect(*c.childAt(i), t, ct, alpha, inner, sub);
    }
    if (opens) {
      scroll_.open = false;
      scroll_.end = items_.size();
    }
    if (track_ && was.restacked) {
      if (was.pass + 1 == pass_) damage(was.bounds, true);
      damage(sub);
    }
    was.restacked = false;
    was.pass = pass_;
    was.bounds = sub;
    if (track_) {
      was.key[0] = t.tx;
      was.key[1] = t.ty;
      was.key[2] = t.a;
      was.key[3] = t.d;
      was.key[4] = within.x;
      was.key[5] = within.y;
      was.key[6] = within.w;
      was.key[7] = within.h;
    }
    covered = covered.united(sub);
    return;
  }
  Item item{Item::Kind::shape, &o, t, ct, alpha, clip, {}, false};
  std::array<double, 20> key{};
  std::uint64_t content = 0;
  if (!collectLeaf(o, t, ct, alpha, clip, item, key, content) || item.bounds.empty()) {
    vanish(o);
    return;
  }
  items_.push_back(item);
  if (track_) {
    const bool drawnBefore = was.pass + 1 == pass_;
    const bool changed = !drawnBefore || was.restacked || was.key != key || was.content != content;
    if (scroll_.open) {
      Move m{items_.size() - 1, drawnBefore ? was.bounds : PixelRect{}, changed, false, 0, 0};
      m.whole =
          drawnBefore && !was.restacked && movedWhole(was, key, content, items_.back(), m.dx, m.dy);
      moves_.push_back(m);
    } else if (changed) {
      if (drawnBefore) damage(was.bounds, true);
      damage(item.bounds);
    }
  }
  was.restacked = false;
  was.pass = pass_;
  was.bounds = item.bounds;
  was.key = key;
  was.content = content;
  covered = covered.united(item.bounds);
}

PixelRect SdlRenderer::pixelBounds(const SDL_FRect& d, int clip) const {
  // SDL places a copy at the whole pixels below its corner and a size rounded
  // down; one pixel more on the far sides covers either rounding.
  const int x0 = static_cast<int>(std::floor(std::min(d.x, d.x + d.w)));
  const int y0 = static_cast<int>(std::floor(std::min(d.y, d.y + d.h)));
  const int x1 = static_cast<int>(std::ceil(std::max(d.x, d.x + d.w))) + 1;
  const int y1 = static_cast<int>(std::ceil(std::max(d.y, d.y + d.h))) + 1;
  return PixelRect{x0, y0, x1 - x0, y1 - y0}.intersected(clips_[static_cast<size_t>(clip)]);
}

// Fills the leaf's item and the key it is compared on; false when it draws
// nothing.
bool SdlRenderer::collectLeaf(DisplayObject& o, const Transform& t, const ColorTransform& ct,
                              double alpha, int clip, Item& item, std::array<double, 20>& key,
                              std::uint64_t& content) {
  const PixelRect& clipRect = clips_[static_cast<size_t>(clip)];
  // A stage rectangle in device coordinates, before a copy or fill is handed
  // to SDL as floats: the key keeps it so, for a scroll to tell how SDL placed
  // it in either frame.
  auto device = [&](const Rect& r) {
    return Rect{r.x * scale_ + offX_, r.y * scale_ + offY_, r.width * scale_, r.height * scale_};
  };
  auto place = [&](const Rect& dev, bool flipX, bool flipY) {
    const SDL_FRect d{float(dev.x), float(dev.y), float(dev.width), float(dev.height)};
    key[0] = dev.x;
    key[1] = dev.y;
    key[2] = dev.width;
    key[3] = dev.height;
    key[4] = flipX;
    key[5] = flipY;
    key[6] = alpha;
    const double c[8] = {ct.redMultiplier,   ct.greenMultiplier, ct.blueMultiplier,
                         ct.alphaMultiplier, ct.redOffset,       ct.greenOffset,
                         ct.blueOffset,      ct.alphaOffset};
    for (int i = 0; i < 8; ++i) key[static_cast<size_t>(7 + i)] = c[i];
    key[15] = clipRect.x;
    key[16] = clipRect.y;
    key[17] = clipRect.w;
    key[18] = clipRect.h;
    item.bounds = pixelBounds(d, clip);
    return d;
  };
  if (auto* p = dynamic_cast<Picture*>(&o)) {
    if (!p->image()) return false;
    const Image& img = *p->image();
    item.kind = Item::Kind::picture;
    const SDL_FRect d = place(
        device(t.apply(Rect{0, 0, double(img.width()), double(img.height())})), t.a < 0, t.d < 0);
    content = img.serial();
    // A scaled copy the renderer makes straight onto the frame samples from
    // the edge it is cut at. It does not do so for a mirrored copy or one
    // running off the frame (both are scaled whole first), nor for a picture
    // scaled once into a texture of its own size (see scaledTexture).
    const PixelRect at{static_cast<int>(d.x), static_cast<int>(d.y), static_cast<int>(d.w),
                       static_cast<int>(d.h)};
    const bool scaled = at.w != img.width() || at.h != img.height();
    const bool flipped = t.a < 0 || t.d < 0;
    const bool onFrame = output_.contains(at);
    const bool tinted = ct.redOffset != 0 || ct.greenOffset != 0 || ct.blueOffset != 0 ||
                        ct.redMultiplier > 1 || ct.greenMultiplier > 1 || ct.blueMultiplier > 1;
    const bool ownTexture = software_ && !tinted && clipRect.contains(at);
    item.clipSensitive = scaled && !flipped && onFrame && !ownTexture;
    if ((redrawAll_ || o.drawn.pass + 1 != pass_) && !item.bounds.empty())
      prepare(p->image(), d, clipRect, ct, flipped);
    // An opaque picture at full opacity is copied without blending (see blit).
    if (track_ && software_ && !flipped) {
      const double a = std::clamp(alpha * ct.alphaMultiplier + ct.alphaOffset / 255.0, 0.0, 1.0);
      if (clampByte(255 * a) == 255) {
        item.cover = at.intersected(clipRect);
        item.coverIfOpaque = true;
      }
    }
    return true;
  }
  if (auto* f = dynamic_cast<TextField*>(&o)) {
    const double deviceScale = scale_ * std::abs(t.a);
    TextEntry& e = textEntry(*f, deviceScale);
    if (!e.texture) return false;
    item.kind = Item::Kind::text;
    item.text = &e;
    const SDL_FRect d =
        place(device(t.apply(Rect{0, 0, e.w / deviceScale, e.h / deviceScale})), t.a < 0, t.d < 0);
    content = e.version;
    key[19] = deviceScale;
    item.clipSensitive =
        !(t.a < 0 || t.d < 0) && (static_cast<int>(d.w) != e.w || static_cast<int>(d.h) != e.h);
    return true;
  }
  if (auto* s = dynamic_cast<Shape*>(&o)) {
    item.kind = Item::Kind::shape;
    const SDL_FRect d = place(device(t.apply(s->rect)), false, false);
    key[4] = s->cornerRadius * scale_ * std::abs(t.a);
    key[5] = s->fillAlpha;
    content = s->color;
    // A square fill at full coverage is written without blending (see
    // drawShape), on the whole pixels SDL takes from its corner and size.
    const double a =
        std::clamp(alpha * s->fillAlpha * ct.alphaMultiplier + ct.alphaOffset / 255.0, 0.0, 1.0);
    const Rect r = t.apply(s->rect);
    const double radius = std::min(
        {s->cornerRadius * scale_ * std::abs(t.a), r.width * scale_ / 2, r.height * scale_ / 2});
    if (track_ && software_ && clampByte(255 * a) == 255 && radius < 1) {
      item.cover = PixelRect{static_cast<int>(d.x), static_cast<int>(d.y),
                             std::max(static_cast<int>(d.w), 1), std::max(static_cast<int>(d.h), 1)}
                       .intersected(clipRect);
    }
    return true;
  }
  return false;
}

void SdlRenderer::setClip(const PixelRect& r) {
  if (clipSet_ && r == drawClip_) return;
  drawClip_ = r;
  clipSet_ = true;
  if (r == output_) {
    SDL_RenderSetClipRect(r_, nullptr);
  } else {
    const SDL_Rect c{r.x, r.y, r.w, r.h};
    SDL_RenderSetClipRect(r_, &c);
  }
}

void SdlRenderer::drawItem(Item& item) {
  const PixelRect& mask = clips_[static_cast<size_t>(item.clip)];
  const PixelRect clip = mask.intersected(area_);
  if (clip.empty() || !clip.intersects(item.bounds)) return;
  maskClip_ = mask;
  setClip(clip);
  switch (item.kind) {
    case Item::Kind::picture:
      drawPicture(static_cast<Picture&>(*item.object), item.t, item.ct, item.alpha);
      break;
    case Item::Kind::text:
      drawText(*item.text, item.t, item.ct, item.alpha);
      break;
    case Item::Kind::shape:
      drawShape(static_cast<Shape&>(*item.object), item.t, item.ct, item.alpha);
      break;
  }
}

// Each shown web view's page, noted for the next frame's comparison.
void SdlRenderer::collectWebViews() {
  std::swap(lastWebItems_, webItems_);
  webItems_.clear();
  if (web_) {
    for (WebPage* page : web_->shown()) {
      if (!page->canvas()) continue;
      const Rect v = page->viewport();
      webItems_.push_back({page->serial(), page->version(),
                           PixelRect{static_cast<int>(std::lround(v.x * scale_ + offX_)),
                                     static_cast<int>(std::lround(v.y * scale_ + offY_)),
                                     static_cast<int>(std::lround(v.width * scale_)),
                                     static_cast<int>(std::lround(v.height * scale_))}});
    }
  }
  if (!track_) return;
  auto same = [](const WebItem& a, const WebItem& b) {
    return a.serial == b.serial && a.version == b.version && a.at == b.at;
  };
  auto in = [&](const std::vector<WebItem>& list, const WebItem& w) {
    return std::any_of(list.begin(), list.end(), [&](const WebItem& o) { return same(o, w); });
  };
  for (const WebItem& w : webItems_)
    if (!in(lastWebItems_, w)) damage(w.at);
  for (const WebItem& w : lastWebItems_)
    if (!in(webItems_, w)) damage(w.at);
}

// Each shown web view's page as one texture above everything, updated only
// when the page's pixels changed.
void SdlRenderer::drawWebViews() {
  if (web_) {
    for (WebPage* page : web_->shown()) {
      SDL_Surface* canvas = page->canvas();
      if (!canvas) continue;
      // Keyed by the page's serial, so a page keeps its texture from frame to frame. The stamp on
      // the next line saves the entry from the clean-up loop below.
      WebEntry& e = webTextures_[page->serial()];
      e.lastFrame = frame_;
      // A streaming texture has a fixed size, so a resized canvas needs a new one.
      if (e.texture && (e.w != canvas->w || e.h != canvas->h)) {
        SDL_DestroyTexture(e.texture);
        e.texture = nullptr;
      }
      if (!e.texture) {
        e.texture = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                      canvas->w, canvas->h);
        if (!e.texture) continue;
        ++texturesCreated_;
        SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
        e.w = canvas->w;
        e.h = canvas->h;
        e.version = 0;
      }
      if (e.version != page->version()) {
        SDL_UpdateTexture(e.texture, nullptr, canvas->pixels, canvas->pitch);
        e.version = page->version();
      }
      // The viewport is in stage units. It goes through the same scale and offset as the display
      // objects, then is rounded to whole pixels.
      const Rect v = page->viewport();
      const SDL_Rect dst{static_cast<int>(std::lround(v.x * scale_ + offX_)),
                         static_cast<int>(std::lround(v.y * scale_ + offY_)),
                         static_cast<int>(std::lround(v.width * scale_)),
                         static_cast<int>(std::lround(v.height * scale_))};
      SDL_RenderCopy(r_, e.texture, nullptr, &dst);
    }
  }
  // Pages not stamped in this frame lose their texture at once, including those whose canvas is
  // gone. Without a web layer the loop empties the map.
  for (auto it = webTextures_.begin(); it != webTextures_.end();) {
    if (it->second.lastFrame == frame_) {
      ++it;
      continue;
    }
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    it = webTextures_.erase(it);
  }
}

// The picture's entry, its pixels decoded: waits for a worker decoding it, or
// decodes it here. Its texture at its own size is made only when drawn so (a
// picture the window only ever draws scaled needs none).
SdlRenderer::ImageEntry& SdlRenderer::imageEntry(const Image& img) {
  auto& e = images_[img.serial()];
  if (!e.known) {
    e.opaque = img.opaque();
    e.known = true;
  }
  return e;
}

SdlRenderer::ImageEntry& SdlRenderer::imageTexture(const Image& img) {
  auto& e = imageEntry(img);
  if (!e.texture)
    e.texture = textureFrom(img.pixels(), img.width(), img.height(), SDL_BLENDMODE_BLEND);
  return e;
}

// Pictures the pass finds new on screen are decoded, and their copies scaled
// to the size they are drawn at, on the workers while the pass goes on; the
// draw then waits only for those it has come to and the workers have not
// finished (or does the work itself if none has started it).
void SdlRenderer::prepare(const std::shared_ptr<const Image>& img, const SDL_FRect& device,
                          const PixelRect& mask, const ColorTransform& ct, bool flipped) {
  ImageEntry& e = images_[img->serial()];
  int w = 0, h = 0;
  if (!flipped && !beyondModulation(ct) && !wantsOffset(ct) &&
      scaledSize(*img, device, mask, w, h) &&
      std::none_of(e.scaled.begin(), e.scaled.end(),
                   [&](const ImageEntry::Scaled& sc) { return sc.w == w && sc.h == h; })) {
    ImageEntry::Scaled& sc = addScaled(e, w, h);
    sc.pixels = std::make_shared<ScaledPixels>();
    sc.job = workers_->post([img, w, h, out = sc.pixels] {
      // A picture that does not decode is left for the draw to report.
      try {
        out->surface = scaledSurface(*img, w, h);
      } catch (const std::exception&) {
      }
    });
    e.decodeAsked = true;
    return;
  }
  if (e.decodeAsked || img->decoded()) return;
  e.decodeAsked = true;
  workers_->post([img] {
    try {
      (void)img->pixels();
    } catch (const std::exception&) {
    }
  });
}

// A picture's cover, noted in the pass, holds only when all its pixels are
// opaque: known once they are decoded, so asked only after the whole pass
// handed its new pictures to the workers.
void SdlRenderer::settleCovers() {
  for (Item& item : items_) {
    if (!item.coverIfOpaque) continue;
    item.coverIfOpaque = false;
    if (!imageEntry(*static_cast<Picture&>(*item.object).image()).opaque) item.cover = {};
  }
}

void SdlRenderer::drawPicture(Picture& p, const Transform& t, const ColorTransform& ct,
                              double alpha) {
  if (!p.image()) return;
  const Image& img = *p.image();
  ImageEntry& e = imageEntry(img);
  const Rect local{0, 0, double(img.width()), double(img.height())};
  if (beyondModulation(ct)) {
    if (SDL_Texture* tex = exactTexture(e, img, ct)) {
      ColorTransform alphaOnly;
      alphaOnly.alphaMultiplier = ct.alphaMultiplier;
      alphaOnly.alphaOffset = ct.alphaOffset;
      blit(tex, nullptr, img.width(), img.height(), t.apply(local), t.a < 0, t.d < 0, alphaOnly,
           alpha, e.opaque);
      return;
    }
  }
  const bool offset = wantsOffset(ct);
  if (offset && !e.silhouette) {
    const std::vector<std::uint8_t>& px = img.pixels();
    std::vector<std::uint8_t> white(px.size());
    for (size_t i = 0; i < white.size(); i += 4) {
      white[i] = white[i + 1] = white[i + 2] = 255;
      white[i + 3] = px[i + 3];
    }
    e.silhouette = textureFrom(white, img.width(), img.height(), SDL_BLENDMODE_ADD);
  }
  const Rect at = t.apply(local);
  const bool flipped = t.a < 0 || t.d < 0;
  SDL_Texture* scaled = offset || flipped ? nullptr : scaledTexture(e, img, at);
  SDL_Texture* tex = scaled ? scaled : imageTexture(img).texture;
  if (!tex) return;
  blit(tex, e.silhouette, img.width(), img.height(), at, t.a < 0, t.d < 0, ct, alpha, e.opaque);
}

// The software renderer scales and blends in one slow pass. A picture drawn
// wholly inside its mask and the output at a size other than its own is
// scaled once into a texture of exactly the pixels it covers and then copied
// one to one, from the first frame it is drawn at that size, so that its
// pixels never depend on the frame before or on how the frame is cut. A copy
// its mask cuts is left to the renderer.
SDL_Texture* SdlRenderer::scaledTexture(ImageEntry& e, const Image& img, const Rect& r) {
  int w = 0, h = 0;
  if (!scaledSize(img, deviceRect(r), maskClip_, w, h)) return nullptr;
  auto it = std::find_if(e.scaled.begin(), e.scaled.end(),
                         [&](const ImageEntry::Scaled& sc) { return sc.w == w && sc.h == h; });
  if (it == e.scaled.end()) {
    ImageEntry::Scaled& sc = addScaled(e, w, h);
    sc.texture = scaleOnce(img, w, h);
    return sc.texture;
  }
  if (it->job) {
    // Made ahead: waits for the worker, or scales it here if none started.
    it->job->run();
    if (it->pixels->surface) it->texture = textureFrom(it->pixels->surface, SDL_BLENDMODE_BLEND);
    it->job.reset();
    it->pixels.reset();
  }
  it->lastFrame = frame_;
  return it->texture;
}

// Whether a picture drawn at `device` inside `mask` gets a copy of its own
// scaled to that size, and the size.
bool SdlRenderer::scaledSize(const Image& img, const SDL_FRect& device, const PixelRect& mask,
                             int& w, int& h) const {
  if (!software_) return false;
  const int x = static_cast<int>(device.x), y = static_cast<int>(device.y);
  w = static_cast<int>(device.w);
  h = static_cast<int>(device.h);
  if (w <= 0 || h <= 0 || (w == img.width() && h == img.height())) return false;
  return x >= 0 && y >= 0 && x + w <= outW_ && y + h <= outH_ && x >= mask.x && y >= mask.y &&
         x + w <= mask.x + mask.w && y + h <= mask.y + mask.h;
}

// A place for a copy at a new size; the least recently drawn size makes room.
SdlRenderer::ImageEntry::Scaled& SdlRenderer::addScaled(ImageEntry& e, int w, int h) {
  constexpr size_t kKeep = 4;
  if (e.scaled.size() >= kKeep) {
    auto it = std::min_element(e.scaled.begin(), e.scaled.end(), [](const auto& a, const auto& b) {
      return a.lastFrame < b.lastFrame;
    });
    if (it->texture) SDL_DestroyTexture(it->texture);
    e.scaled.erase(it);
  }
  e.scaled.push_back({w, h, nullptr, frame_, nullptr, nullptr});
  return e.scaled.back();
}

SDL_Texture* SdlRenderer::scaleOnce(const Image& img, int w, int h) {
  SDL_Surface* out = scaledSurface(img, w, h);
  if (!out) return nullptr;
  SDL_Texture* tex = textureFrom(out, SDL_BLENDMODE_BLEND);
  SDL_FreeSurface(out);
  return tex;
}

void SdlRenderer::evictScaled() {
  for (auto& [k, e] : images_) {
    std::erase_if(e.scaled, [this](const ImageEntry::Scaled& sc) {
      // Dropping the entry also forgets that the size was seen, so it has to be drawn in two
      // consecutive frames again to earn a texture.
      if (frame_ - sc.lastFrame <= 96) return false;
      if (sc.texture) SDL_DestroyTexture(sc.texture);
      return true;
    });
  }
}

SDL_Texture* SdlRenderer::exactTexture(ImageEntry& e, const Image& img, const ColorTransform& ct) {
  for (auto& [key, tex] : e.exact) {
    if (key.redMultiplier == ct.redMultiplier && key.greenMultiplier == ct.greenMultiplier &&
        key.blueMultiplier == ct.blueMultiplier && key.redOffset == ct.redOffset &&
        key.greenOffset == ct.greenOffset && key.blueOffset == ct.blueOffset) {
      return tex;
    }
  }
  std::vector<std::uint8_t> px(img.pixels());
  for (size_t i = 0; i < px.size(); i += 4) {
    px[i] = clampByte(px[i] * ct.blueMultiplier + ct.blueOffset);
    px[i + 1] = clampByte(px[i + 1] * ct.greenMultiplier + ct.greenOffset);
    px[i + 2] = clampByte(px[i + 2] * ct.redMultiplier + ct.redOffset);
  }
  SDL_Texture* tex = textureFrom(px, img.width(), img.height(), SDL_BLENDMODE_BLEND);
  if (!tex) return nullptr;
  constexpr size_t kKeep = 4;
  if (e.exact.size() >= kKeep) {
    SDL_DestroyTexture(e.exact.front().second);
    e.exact.erase(e.exact.begin());
  }
  e.exact.push_back({ct, tex});
  return tex;
}

void SdlRenderer::blit(SDL_Texture* tex, SDL_Texture* silhouette, int texW, int texH, const Rect& r,
                       bool flipX, bool flipY, const ColorTransform& ct, double alpha, bool opaque,
                       const SDL_Rect* part) {
  const SDL_FRect dst = deviceRect(r);
  const SDL_RendererFlip flip = static_cast<SDL_RendererFlip>((flipX ? SDL_FLIP_HORIZONTAL : 0) |
                                                              (flipY ? SDL_FLIP_VERTICAL : 0));
  const double a = std::clamp(alpha * ct.alphaMultiplier + ct.alphaOffset / 255.0, 0.0, 1.0);
  SDL_SetTextureColorMod(tex, clampByte(255 * ct.redMultiplier),
                         clampByte(255 * ct.greenMultiplier), clampByte(255 * ct.blueMultiplier));
  const Uint8 alphaMod = clampByte(255 * a);
  SDL_SetTextureAlphaMod(tex, alphaMod);
  // Pixels that are all opaque, drawn at full opacity, replace what is
  // beneath: copying them without blending gives the same result faster.
  SDL_SetTextureBlendMode(tex,
                          opaque && alphaMod == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  if (part) {
    // Only these texels of a copy at its own size, each where the whole
    // copy would put it.
    const SDL_Rect to{static_cast<int>(dst.x) + part->x, static_cast<int>(dst.y) + part->y, part->w,
                      part->h};
    SDL_RenderCopy(r_, tex, part, &to);
  } else {
    SDL_RenderCopyExF(r_, tex, nullptr, &dst, 0, nullptr, flip);
  }
  // out = in * multiplier + offset: the offset is added on top, weighted by
  // the pixel's coverage, with a white silhouette tinted by the offset.
  if (silhouette && (ct.redOffset > 0 || ct.greenOffset > 0 || ct.blueOffset > 0)) {
    SDL_SetTextureColorMod(silhouette, clampByte(ct.redOffset), clampByte(ct.greenOffset),
                           clampByte(ct.blueOffset));
    SDL_SetTextureAlphaMod(silhouette, clampByte(255 * a));
    SDL_RenderCopyExF(r_, silhouette, nullptr, &dst, 0, nullptr, flip);
  }
  (void)texW;
  (void)texH;
}

// A see-through fill drawn straight into the software renderer's frame with
// the renderer's own arithmetic (out = in * (255 - a) / 255 + colour * a / 255
// per channel, alpha alike, on the same whole-pixel rectangle and clip), a
// table lookup per channel instead of the renderer's general blending loop.
// False when there is no such frame to write into.
bool SdlRenderer::blendFill(const SDL_FRect& fr, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
  if (!target_ || target_->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(target_))
    return false;
  float scaleX = 1, scaleY = 1;
  SDL_RenderGetScale(r_, &scaleX, &scaleY);
  SDL_Rect view;
  SDL_RenderGetViewport(r_, &view);
  if (scaleX != 1 || scaleY != 1 || view.x != 0 || view.y != 0) return false;
  SDL_Rect rect{static_cast<int>(fr.x), static_cast<int>(fr.y), std::max(static_cast<int>(fr.w), 1),
                std::max(static_cast<int>(fr.h), 1)};
  SDL_Rect bounds{0, 0, target_->w, target_->h};
  const SDL_Rect clip{drawClip_.x, drawClip_.y, drawClip_.w, drawClip_.h};
  if (clipSet_ && !SDL_IntersectRect(&bounds, &clip, &bounds)) return true;
  if (!SDL_IntersectRect(&rect, &bounds, &rect)) return true;
  // What was drawn before must be in the frame first.
  SDL_RenderFlush(r_);
  const unsigned keep = 255u - a;
  std::array<Uint8, 256> kept;
  for (unsigned v = 0; v < 256; ++v) kept[v] = static_cast<Uint8>(keep * v / 255);
  const unsigned addR = r * a / 255u, addG = g * a / 255u, addB = b * a / 255u;
  for (int y = rect.y; y < rect.y + rect.h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target_->pixels) +
                                          static_cast<std::ptrdiff_t>(y) * target_->pitch);
    for (int x = rect.x; x < rect.x + rect.w; ++x) {
      const Uint32 p = row[x];
      row[x] = (Uint32(kept[p >> 24] + a) << 24) | (Uint32(kept[(p >> 16) & 0xff] + addR) << 16) |
               (Uint32(kept[(p >> 8) & 0xff] + addG) << 8) | Uint32(kept[p & 0xff] + addB);
    }
  }
  return true;
}

// Stage units to output pixels, left as fractions; callers that need whole pixels truncate them.
SDL_FRect SdlRenderer::deviceRect(const Rect& r) const {
  return {float(r.x * scale_ + offX_), float(r.y * scale_ + offY_), float(r.width * scale_),
          float(r.height * scale_)};
}

void SdlRenderer::drawShape(Shape& s, const Transform& t, const ColorTransform& ct, double alpha) {
  const Rect r = t.apply(s.rect);
  const double a =
      std::clamp(alpha * s.fillAlpha * ct.alphaMultiplier + ct.alphaOffset / 255.0, 0.0, 1.0);
  const double red = ((s.color >> 16) & 0xff) * ct.redMultiplier + ct.redOffset;
  const double green = ((s.color >> 8) & 0xff) * ct.greenMultiplier + ct.greenOffset;
  const double blue = (s.color & 0xff) * ct.blueMultiplier + ct.blueOffset;
  const Uint8 coverage = clampByte(255 * a);
  // An opaque fill replaces what is beneath: writing it without blending
  // gives the same pixels at a fraction of the cost.
  SDL_SetRenderDrawBlendMode(r_, coverage == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(r_, clampByte(red), clampByte(green), clampByte(blue), coverage);
  const double x0 = r.x * scale_ + offX_, y0 = r.y * scale_ + offY_;
  const double w = r.width * scale_, h = r.height * scale_;
  const double rad = std::min({s.cornerRadius * scale_ * std::abs(t.a), w / 2, h / 2});
  if (rad < 1) {
    const SDL_FRect fr{float(x0), float(y0), float(w), float(h)};
    if (coverage > 0 && coverage < 255 &&
        blendFill(fr, clampByte(red), clampByte(green), clampByte(blue), coverage))
      return;
    SDL_RenderFillRectF(r_, &fr);
    return;
  }
  // Rounded corners: one span per device row, handed over in one call.
  roundedRows(x0, y0, w, h, rad, spans_);
  SDL_RenderFillRectsF(r_, spans_.data(), static_cast<int>(spans_.size()));
}

SdlRenderer::TextEntry& SdlRenderer::textEntry(TextField& f, double deviceScale) {
  TextEntry& e = texts_[&f];
  const std::uint64_t version = f.version();
  if (e.alive.expired() || e.version != version || e.scale != deviceScale || !e.texture) {
    // Either new, changed, or a different field now lives at this address.
    if (e.texture) SDL_DestroyTexture(e.texture);
    e = TextEntry{};
    e.alive = f.lifeToken();
    e.version = version;
    e.scale = deviceScale;
    if (SDL_Surface* s = text_.render(f, deviceScale)) {
      e.texture = SDL_CreateTextureFromSurface(r_, s);
      e.w = s->w;
      e.h = s->h;
      e.ink = inkOf(s);
      SDL_FreeSurface(s);
      if (e.texture) {
        SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
        ++texturesCreated_;
      }
    }
  }
  e.lastFrame = frame_;
  return e;
}

void SdlRenderer::drawText(TextEntry& e, const Transform& t, const ColorTransform& ct,
                           double alpha) {
  if (!e.texture) return;
  const Rect at = t.apply(Rect{0, 0, e.w / e.scale, e.h / e.scale});
  // A line of text is mostly empty box: a copy at its own size blends only
  // its inked texels, the others being fully transparent leave the frame
  // as it is.
  const SDL_FRect d = deviceRect(at);
  const bool ownSize = static_cast<int>(d.w) == e.w && static_cast<int>(d.h) == e.h;
  if (ownSize && t.a > 0 && t.d > 0) {
    if (e.ink.w > 0 && e.ink.h > 0)
      blit(e.texture, nullptr, e.w, e.h, at, false, false, ct, alpha, false, &e.ink);
    return;
  }
  blit(e.texture, nullptr, e.w, e.h, at, t.a < 0, t.d < 0, ct, alpha);
}

void SdlRenderer::evictText() {
  for (auto it = texts_.begin(); it != texts_.end();) {
    // Expired fields go at the next sweep, whatever their last frame. The map is keyed by address,
    // so the life token is checked without touching the field itself.
    if (it->second.alive.expired() || frame_ - it->second.lastFrame > 96) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}

// The list as drawArea draws the whole output: from the topmost element that
// covers it, then the web views. Each texture is keyed by what its pixels are
// made from, so a picture copied many times is written once.
bool SdlRenderer::writeDrawList(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(folder, ec);
  const fs::path listFile = folder / "list.txt";
  std::FILE* list = std::fopen(listFile.c_str(), "w");
  if (!list) {
    logError("cannot write ", listFile.string());
    return false;
  }
  bool ok = true;
  std::fprintf(list, "frame %d %d\n", outW_, outH_);
  std::map<std::string, int> ids;
  auto texture = [&](const std::string& key, int w, int h, auto write) {
    if (auto it = ids.find(key); it != ids.end()) return it->second;
    const int id = static_cast<int>(ids.size()) + 1;
    ids[key] = id;
    const std::string name = "t" + std::to_string(id) + ".png";
    if (!write(folder / name)) {
      logError("cannot write ", (folder / name).string(), ": ", SDL_GetError());
      ok = false;
    }
    std::fprintf(list, "texture %d %s %d %d\n", id, name.c_str(), w, h);
    return id;
  };
  auto savePixels = [](const std::vector<std::uint8_t>& rgba, int w, int h, const fs::path& file) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), w,
                                                        h, 32, w * 4, SDL_PIXELFORMAT_ABGR8888);
    const bool saved = s && IMG_SavePNG(s, file.c_str()) == 0;
    if (s) SDL_FreeSurface(s);
    return saved;
  };
  auto copy = [&](int tex, const SDL_FRect& d, bool flipX, bool flipY, Uint8 r, Uint8 g, Uint8 b,
                  Uint8 a, const char* blend, const char* filter, const PixelRect& clip) {
    std::fprintf(list, "copy %d %.9g %.9g %.9g %.9g %d %d %u %u %u %u %s %s %d %d %d %d\n", tex,
                 d.x, d.y, d.w, d.h, flipX, flipY, r, g, b, a, blend, filter, clip.x, clip.y,
                 clip.w, clip.h);
  };
  auto modulation = [](const ColorTransform& ct, double alpha) {
    return clampByte(255 *
                     std::clamp(alpha * ct.alphaMultiplier + ct.alphaOffset / 255.0, 0.0, 1.0));
  };

  size_t first = items_.size();
  while (first > 0 && !items_[first - 1].cover.contains(output_)) --first;
  if (first > 0) --first;
  for (size_t i = first; i < items_.size(); ++i) {
    const Item& item = items_[i];
    const PixelRect& clip = clips_[static_cast<size_t>(item.clip)];
    const ColorTransform& ct = item.ct;
    const bool flipX = item.t.a < 0, flipY = item.t.d < 0;
    const Uint8 alphaMod = modulation(ct, item.alpha);
    if (item.kind == Item::Kind::picture) {
      const auto& p = static_cast<const Picture&>(*item.object);
      if (!p.image()) continue;
      const Image& img = *p.image();
      const int w = img.width(), h = img.height();
      const ImageEntry& e = imageTexture(img);
      if (!e.texture) continue;
      const SDL_FRect d = deviceRect(item.t.apply(Rect{0, 0, double(w), double(h)}));
      const char* blend = e.opaque && alphaMod == 255 ? "none" : "blend";
      const std::string serial = std::to_string(img.serial());
      if (ct.redOffset < 0 || ct.greenOffset < 0 || ct.blueOffset < 0 || ct.redMultiplier > 1 ||
          ct.greenMultiplier > 1 || ct.blueMultiplier > 1) {
        // Pixels transformed beforehand, as exactTexture makes them.
        char key[160];
        std::snprintf(key, sizeof key, "exact %s %a %a %a %a %a %a", serial.c_str(),
                      ct.redMultiplier, ct.greenMultiplier, ct.blueMultiplier, ct.redOffset,
                      ct.greenOffset, ct.blueOffset);
        const int id = texture(key, w, h, [&](const fs::path& file) {
          std::vector<std::uint8_t> px(img.rgba());
          for (size_t k = 0; k < px.size(); k += 4) {
            px[k] = clampByte(px[k] * ct.redMultiplier + ct.redOffset);
            px[k + 1] = clampByte(px[k + 1] * ct.greenMultiplier + ct.greenOffset);
            px[k + 2] = clampByte(px[k + 2] * ct.blueMultiplier + ct.blueOffset);
          }
          return savePixels(px, w, h, file);
        });
        copy(id, d, flipX, flipY, 255, 255, 255, alphaMod, blend, "nearest", clip);
        continue;
      }
      const int id = texture("picture " + serial, w, h,
                             [&](const fs::path& file) { return img.savePng(file); });
      copy(id, d, flipX, flipY, clampByte(255 * ct.redMultiplier),
           clampByte(255 * ct.greenMultiplier), clampByte(255 * ct.blueMultiplier), alphaMod, blend,
           "nearest", clip);
      if (ct.redOffset > 0 || ct.greenOffset > 0 || ct.blueOffset > 0) {
        // The offset added on top through a white silhouette.
        const int white = texture("silhouette " + serial, w, h, [&](const fs::path& file) {
          std::vector<std::uint8_t> px(img.rgba());
          for (size_t k = 0; k < px.size(); k += 4) px[k] = px[k + 1] = px[k + 2] = 255;
          return savePixels(px, w, h, file);
        });
        copy(white, d, flipX, flipY, clampByte(ct.redOffset), clampByte(ct.greenOffset),
             clampByte(ct.blueOffset), alphaMod, "add", "nearest", clip);
      }
    } else if (item.kind == Item::Kind::text) {
      const TextEntry& e = *item.text;
      if (!e.texture) continue;
      const SDL_FRect d = deviceRect(item.t.apply(Rect{0, 0, e.w / e.scale, e.h / e.scale}));
      const int id = texture("text " + std::to_string(reinterpret_cast<std::uintptr_t>(&e)), e.w,
                             e.h, [&](const fs::path& file) {
                               SDL_Surface* s = text_.render(
                                   static_cast<const TextField&>(*item.object), e.scale);
                               const bool saved = s && IMG_SavePNG(s, file.c_str()) == 0;
                               if (s) SDL_FreeSurface(s);
                               return saved;
                             });
      copy(id, d, flipX, flipY, clampByte(255 * ct.redMultiplier),
           clampByte(255 * ct.greenMultiplier), clampByte(255 * ct.blueMultiplier), alphaMod,
           "blend", "nearest", clip);
    } else {
      // As drawShape fills it: a rectangle, or rounded corners of a radius.
      const auto& s = static_cast<const Shape&>(*item.object);
      const Rect r = item.t.apply(s.rect);
      const Uint8 coverage = modulation(ct, item.alpha * s.fillAlpha);
      const double w = r.width * scale_, h = r.height * scale_;
      const double rad = std::min({s.cornerRadius * scale_ * std::abs(item.t.a), w / 2, h / 2});
      std::fprintf(list, "fill %.9g %.9g %.9g %.9g %.9g %u %u %u %u %s %d %d %d %d\n",
                   r.x * scale_ + offX_, r.y * scale_ + offY_, w, h, rad < 1 ? 0 : rad,
                   clampByte(((s.color >> 16) & 0xff) * ct.redMultiplier + ct.redOffset),
                   clampByte(((s.color >> 8) & 0xff) * ct.greenMultiplier + ct.greenOffset),
                   clampByte((s.color & 0xff) * ct.blueMultiplier + ct.blueOffset), coverage,
                   coverage == 255 ? "none" : "blend", clip.x, clip.y, clip.w, clip.h);
    }
  }
  if (web_) {
    for (WebPage* page : web_->shown()) {
      SDL_Surface* canvas = page->canvas();
      if (!canvas) continue;
      const Rect v = page->viewport();
      const SDL_FRect d{
          float(std::lround(v.x * scale_ + offX_)), float(std::lround(v.y * scale_ + offY_)),
          float(std::lround(v.width * scale_)), float(std::lround(v.height * scale_))};
      const std::string key =
          "web " + std::to_string(page->serial()) + " " + std::to_string(page->version());
      const int id = texture(key, canvas->w, canvas->h, [&](const fs::path& file) {
        return IMG_SavePNG(canvas, file.c_str()) == 0;
      });
      copy(id, d, false, false, 255, 255, 255, 255, "blend", "linear", output_);
    }
  }
  if (std::fclose(list) != 0) {
    logError("cannot write ", listFile.string());
    ok = false;
  }
  return ok;
}

}  // namespace platform
