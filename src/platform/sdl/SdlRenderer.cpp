#include "platform/sdl/SdlRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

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

Uint8 clampByte(double v) {
  return static_cast<Uint8>(std::clamp(std::lround(v), 0L, 255L));
}

// Straight RGBA pixels as a surface in the frame's own pixel order, so
// drawing copies or blends pixels without reordering each one's channels.
SDL_Surface* surfaceFrom(const std::vector<std::uint8_t>& rgba, int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), w, h,
                                                      32, w * 4, SDL_PIXELFORMAT_ABGR8888);
  if (!s) return nullptr;
  SDL_Surface* ordered = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  return ordered;
}

}  // namespace

SDL_Texture* SdlRenderer::textureFrom(const std::vector<std::uint8_t>& rgba, int w, int h,
                                      SDL_BlendMode blend) {
  SDL_Surface* s = surfaceFrom(rgba, w, h);
  if (!s) return nullptr;
  SDL_Texture* tex = textureFrom(s, blend);
  SDL_FreeSurface(s);
  return tex;
}

SDL_Texture* SdlRenderer::textureFrom(SDL_Surface* s, SDL_BlendMode blend) {
  SDL_Texture* tex = SDL_CreateTextureFromSurface(r_, s);
  if (!tex) return nullptr;
  SDL_SetTextureBlendMode(tex, blend);
  SDL_SetTextureScaleMode(tex, SDL_ScaleModeNearest);
  ++texturesCreated_;
  return tex;
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SdlText& text) : r_(renderer), text_(text) {
  SDL_RendererInfo info;
  software_ = SDL_GetRendererInfo(r_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlRenderer::~SdlRenderer() {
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

void SdlRenderer::draw(Stage& stage, double scale, double offsetX, double offsetY) {
  ++frame_;
  scale_ = scale;
  offX_ = offsetX;
  offY_ = offsetY;
  clipStack_.clear();
  SDL_RenderSetClipRect(r_, nullptr);
  if (SDL_GetRendererOutputSize(r_, &outW_, &outH_) != 0) outW_ = outH_ = 0;
  Transform root;
  drawObject(stage, root, ColorTransform{}, 1.0);
  SDL_RenderSetClipRect(r_, nullptr);
  drawWebViews();
  FocusRing::draw(r_, stage, scale_, offX_, offY_);
  if (frame_ % 48 == 0) {
    evictText();
    evictScaled();
  }
}

// Each shown web view's page as one texture above everything, updated only
// when the page's pixels changed.
void SdlRenderer::drawWebViews() {
  if (web_) {
    for (WebPage* page : web_->shown()) {
      SDL_Surface* canvas = page->canvas();
      if (!canvas) continue;
      WebEntry& e = webTextures_[page->serial()];
      e.lastFrame = frame_;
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
      const Rect v = page->viewport();
      const SDL_Rect dst{static_cast<int>(std::lround(v.x * scale_ + offX_)),
                         static_cast<int>(std::lround(v.y * scale_ + offY_)),
                         static_cast<int>(std::lround(v.width * scale_)),
                         static_cast<int>(std::lround(v.height * scale_))};
      SDL_RenderCopy(r_, e.texture, nullptr, &dst);
    }
  }
  for (auto it = webTextures_.begin(); it != webTextures_.end();) {
    if (it->second.lastFrame == frame_) {
      ++it;
      continue;
    }
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    it = webTextures_.erase(it);
  }
}

void SdlRenderer::drawObject(DisplayObject& o, const Transform& parent,
                             const ColorTransform& parentCt, double parentAlpha) {
  if (!o.visible) return;
  const double alpha = parentAlpha * o.alpha;
  if (alpha <= 0) return;
  const Transform t = parent.then(o.x, o.y, o.scaleX, o.scaleY);
  const ColorTransform ct =
      o.colorTransform.isIdentity() ? parentCt : parentCt.concat(o.colorTransform);
  if (o.isContainer()) {
    auto& c = static_cast<Container&>(o);
    if (c.mask) {
      const Rect m = t.apply(*c.mask);
      pushClip({static_cast<int>(std::floor(m.x * scale_ + offX_)),
                static_cast<int>(std::floor(m.y * scale_ + offY_)),
                static_cast<int>(std::ceil(m.width * scale_)),
                static_cast<int>(std::ceil(m.height * scale_))});
    }
    for (int i = 0; i < c.numChildren(); ++i) drawObject(*c.childAt(i), t, ct, alpha);
    if (c.mask) popClip();
    return;
  }
  if (auto* p = dynamic_cast<Picture*>(&o)) {
    drawPicture(*p, t, ct, alpha);
  } else if (auto* tf = dynamic_cast<TextField*>(&o)) {
    drawText(*tf, t, ct, alpha);
  } else if (auto* s = dynamic_cast<Shape*>(&o)) {
    drawShape(*s, t, ct, alpha);
  }
}

SdlRenderer::ImageEntry& SdlRenderer::imageTexture(const Image& img) {
  auto& e = images_[img.serial()];
  if (!e.texture) {
    e.texture = textureFrom(img.rgba(), img.width(), img.height(), SDL_BLENDMODE_BLEND);
    e.opaque = true;
    for (size_t i = 3; i < img.rgba().size() && e.opaque; i += 4) e.opaque = img.rgba()[i] == 255;
  }
  return e;
}

void SdlRenderer::drawPicture(Picture& p, const Transform& t, const ColorTransform& ct,
                              double alpha) {
  if (!p.image()) return;
  const Image& img = *p.image();
  ImageEntry& e = imageTexture(img);
  if (!e.texture) return;
  const Rect local{0, 0, double(img.width()), double(img.height())};
  const bool beyondModulation = ct.redOffset < 0 || ct.greenOffset < 0 || ct.blueOffset < 0 ||
                                ct.redMultiplier > 1 || ct.greenMultiplier > 1 ||
                                ct.blueMultiplier > 1;
  if (beyondModulation) {
    if (SDL_Texture* tex = exactTexture(e, img, ct)) {
      ColorTransform alphaOnly;
      alphaOnly.alphaMultiplier = ct.alphaMultiplier;
      alphaOnly.alphaOffset = ct.alphaOffset;
      blit(tex, nullptr, img.width(), img.height(), t.apply(local), t.a < 0, t.d < 0, alphaOnly,
           alpha, e.opaque);
      return;
    }
  }
  const bool wantsOffset = ct.redOffset > 0 || ct.greenOffset > 0 || ct.blueOffset > 0;
  if (wantsOffset && !e.silhouette) {
    std::vector<std::uint8_t> white(img.rgba().size());
    for (size_t i = 0; i < white.size(); i += 4) {
      white[i] = white[i + 1] = white[i + 2] = 255;
      white[i + 3] = img.rgba()[i + 3];
    }
    e.silhouette = textureFrom(white, img.width(), img.height(), SDL_BLENDMODE_ADD);
  }
  const Rect at = t.apply(local);
  const bool flipped = t.a < 0 || t.d < 0;
  SDL_Texture* scaled = wantsOffset || flipped ? nullptr : scaledTexture(e, img, at);
  blit(scaled ? scaled : e.texture, e.silhouette, img.width(), img.height(), at, t.a < 0, t.d < 0,
       ct, alpha, e.opaque);
}

// The software renderer scales and blends in one slow pass. A picture drawn at
// the same size frame after frame, wholly inside the clip, is scaled once into
// a texture of exactly the pixels it covers and then copied one to one: the
// same pixels, as the renderer itself makes them when a scaled copy runs off
// the screen. A clipped copy samples its part differently, and a size that
// changes every frame is not worth a texture, so both are left to the renderer.
SDL_Texture* SdlRenderer::scaledTexture(ImageEntry& e, const Image& img, const Rect& r) {
  if (!software_) return nullptr;
  const SDL_FRect dst = deviceRect(r);
  const int x = static_cast<int>(dst.x), y = static_cast<int>(dst.y);
  const int w = static_cast<int>(dst.w), h = static_cast<int>(dst.h);
  if (w <= 0 || h <= 0 || (w == img.width() && h == img.height())) return nullptr;
  SDL_Rect bounds{0, 0, outW_, outH_};
  if (!clipStack_.empty()) bounds = clipStack_.back();
  if (x < 0 || y < 0 || x + w > outW_ || y + h > outH_ || x < bounds.x || y < bounds.y ||
      x + w > bounds.x + bounds.w || y + h > bounds.y + bounds.h)
    return nullptr;
  auto it = std::find_if(e.scaled.begin(), e.scaled.end(),
                         [&](const ImageEntry::Scaled& sc) { return sc.w == w && sc.h == h; });
  if (it == e.scaled.end()) {
    // A size not drawn before is only noted; the least recently drawn size
    // makes room.
    constexpr size_t kKeep = 4;
    if (e.scaled.size() >= kKeep) {
      it = std::min_element(e.scaled.begin(), e.scaled.end(),
                            [](const auto& a, const auto& b) { return a.lastFrame < b.lastFrame; });
      if (it->texture) SDL_DestroyTexture(it->texture);
      e.scaled.erase(it);
    }
    e.scaled.push_back({w, h, nullptr, frame_});
    return nullptr;
  }
  const bool drawnLastFrame = it->lastFrame + 1 == frame_;
  it->lastFrame = frame_;
  if (!it->texture && drawnLastFrame) it->texture = scaleOnce(img, w, h);
  return it->texture;
}

SDL_Texture* SdlRenderer::scaleOnce(const Image& img, int w, int h) {
  SDL_Surface* src = surfaceFrom(img.rgba(), img.width(), img.height());
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Texture* tex = nullptr;
  if (src && out) {
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
    if (SDL_BlitScaled(src, nullptr, out, nullptr) == 0)
      tex = textureFrom(out, SDL_BLENDMODE_BLEND);
  }
  if (src) SDL_FreeSurface(src);
  if (out) SDL_FreeSurface(out);
  return tex;
}

void SdlRenderer::evictScaled() {
  for (auto& [k, e] : images_) {
    std::erase_if(e.scaled, [this](const ImageEntry::Scaled& sc) {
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
  std::vector<std::uint8_t> px(img.rgba());
  for (size_t i = 0; i < px.size(); i += 4) {
    px[i] = clampByte(px[i] * ct.redMultiplier + ct.redOffset);
    px[i + 1] = clampByte(px[i + 1] * ct.greenMultiplier + ct.greenOffset);
    px[i + 2] = clampByte(px[i + 2] * ct.blueMultiplier + ct.blueOffset);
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
                       bool flipX, bool flipY, const ColorTransform& ct, double alpha,
                       bool opaque) {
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
  SDL_RenderCopyExF(r_, tex, nullptr, &dst, 0, nullptr, flip);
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
  if (!clipStack_.empty() && !SDL_IntersectRect(&bounds, &clipStack_.back(), &bounds)) return true;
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
  const int rows = static_cast<int>(std::ceil(h));
  spans_.clear();
  for (int i = 0; i < rows; ++i) {
    const double yy = i + 0.5;
    double inset = 0;
    if (yy < rad) inset = rad - std::sqrt(rad * rad - (rad - yy) * (rad - yy));
    if (yy > h - rad)
      inset = rad - std::sqrt(std::max(0.0, rad * rad - (yy - (h - rad)) * (yy - (h - rad))));
    spans_.push_back(
        {float(x0 + inset), float(y0 + i), float(w - 2 * inset), float(std::min(1.0, h - i))});
  }
  SDL_RenderFillRectsF(r_, spans_.data(), static_cast<int>(spans_.size()));
}

void SdlRenderer::drawText(TextField& f, const Transform& t, const ColorTransform& ct,
                           double alpha) {
  const double deviceScale = scale_ * std::abs(t.a);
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
      SDL_FreeSurface(s);
      if (e.texture) {
        SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
        ++texturesCreated_;
      }
    }
  }
  e.lastFrame = frame_;
  if (!e.texture) return;
  const Rect local{0, 0, e.w / deviceScale, e.h / deviceScale};
  blit(e.texture, nullptr, e.w, e.h, t.apply(local), t.a < 0, t.d < 0, ct, alpha);
}

void SdlRenderer::evictText() {
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (it->second.alive.expired() || frame_ - it->second.lastFrame > 96) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}

void SdlRenderer::pushClip(const SDL_Rect& rect) {
  SDL_Rect r = rect;
  if (!clipStack_.empty()) {
    SDL_Rect out;
    if (!SDL_IntersectRect(&clipStack_.back(), &r, &out)) out = {r.x, r.y, 0, 0};
    r = out;
  }
  clipStack_.push_back(r);
  if (r.w <= 0 || r.h <= 0) {
    // SDL treats an empty clip as "no clip": clip to one off-screen pixel.
    SDL_Rect none{-10, -10, 1, 1};
    SDL_RenderSetClipRect(r_, &none);
  } else {
    SDL_RenderSetClipRect(r_, &r);
  }
}

void SdlRenderer::popClip() {
  clipStack_.pop_back();
  if (clipStack_.empty()) {
    SDL_RenderSetClipRect(r_, nullptr);
  } else {
    SDL_RenderSetClipRect(r_, &clipStack_.back());
  }
}

}  // namespace platform
