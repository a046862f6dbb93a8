/*
 * Does the measuring, drawing and loading that litehtml asks for while it lays out and paints a
 * page, using SDL surfaces and SDL_ttf fonts. Fonts and surfaces pass through litehtml as integer
 * handles that are cast back here. Fonts, pictures, style sheets and the base address come from
 * page_, while clips_ is a stack of rectangles that target() applies to the surface. A paint
 * method therefore has to fetch its surface through target() before it draws.
 */
#include "platform/sdl/WebContainer.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>

#include "platform/net/Url.h"
#include "platform/sdl/PageRenderer.h"
#include "platform/sdl/WebFonts.h"
#include "platform/sdl/WebLineBreak.h"

namespace platform {
namespace {

// What a font handle points to. Both ascent and descent are counted as positive pixels, and they
// are filled in even when font is null, so layout can go on without glyphs.
struct Font {
  TTF_Font* font = nullptr;
  unsigned decoration = 0;
  int ascent = 0, descent = 0;
};

SDL_Rect toRect(const litehtml::position& p) {
  return {p.x, p.y, p.width, p.height};
}

bool intersect(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect& out) {
  return SDL_IntersectRect(&a, &b, &out) == SDL_TRUE;
}

}  // namespace

// Sets the surface's clip anew on each call, since clips_ may have changed between two paints;
// with no clip the whole surface is open. A null handle gives null, and the callers then draw
// nothing.
SDL_Surface* WebContainer::target(litehtml::uint_ptr hdc) {
  auto* s = reinterpret_cast<SDL_Surface*>(hdc);
  if (!s) return nullptr;
  if (clips_.empty()) {
    SDL_SetClipRect(s, nullptr);
  } else {
    SDL_SetClipRect(s, &clips_.back());
  }
  return s;
}

void WebContainer::fill(SDL_Surface* s, const SDL_Rect& r, litehtml::web_color c) {
  if (c.alpha == 0 || r.w <= 0 || r.h <= 0) return;
  if (c.alpha == 255) {
    // SDL_FillRect writes pixels without blending, so it suits solid colours only.
    SDL_FillRect(s, &r, SDL_MapRGBA(s->format, c.red, c.green, c.blue, 255));
    return;
  }
  // A translucent colour is blended through a one-pixel surface stretched over the box.
  SDL_Surface* px = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!px) return;
  SDL_FillRect(px, nullptr, SDL_MapRGBA(px->format, c.red, c.green, c.blue, c.alpha));
  SDL_SetSurfaceBlendMode(px, SDL_BLENDMODE_BLEND);
  SDL_Rect dst = r;
  SDL_BlitScaled(px, nullptr, s, &dst);
  SDL_FreeSurface(px);
}

// A base address may itself be relative, so it is resolved against the page's before src is
// resolved against it. A null or empty one means the page's own base.
std::string WebContainer::absolute(const litehtml::tchar_t* src,
                                   const litehtml::tchar_t* baseurl) const {
  const std::string base =
      baseurl && *baseurl ? Url::resolve(page_.baseUrl(), baseurl) : page_.baseUrl();
  return Url::resolve(base, src ? src : "");
}

litehtml::uint_ptr WebContainer::create_font(const litehtml::tchar_t*, int size, int weight,
                                             litehtml::font_style italic, unsigned int decoration,
                                             litehtml::font_metrics* fm) {
  auto* f = new Font;
  f->font = page_.fonts().get(size, weight >= 600, italic == litehtml::fontStyleItalic);
  f->decoration = decoration;
  if (f->font) {
    f->ascent = TTF_FontAscent(f->font);
    f->descent = -TTF_FontDescent(f->font);
  } else {
    // Without a font the line still gets a height equal to size: 20 gives an ascent of 16 and a
    // descent of 4.
    f->ascent = size * 4 / 5;
    f->descent = size - f->ascent;
  }
  if (fm) {
    fm->ascent = f->ascent;
    fm->descent = f->descent;
    fm->height = f->ascent + f->descent;
    fm->x_height = f->ascent / 2;
    int minx, maxx, miny, maxy, advance;
    if (f->font && TTF_GlyphMetrics(f->font, 'x', &minx, &maxx, &miny, &maxy, &advance) == 0) {
      // The top of the letter x is its height above the baseline; half the ascent serves when it
      // cannot be measured.
      fm->x_height = maxy;
    }
    // Spaces need drawing when something shows on them, such as an underline that would otherwise
    // have gaps between words.
    fm->draw_spaces = italic == litehtml::fontStyleItalic || decoration != 0;
  }
  return reinterpret_cast<litehtml::uint_ptr>(f);
}

// Frees the handle's own record; the TTF_Font stays with the page's fonts, where several handles
// may share it.
void WebContainer::delete_font(litehtml::uint_ptr hFont) {
  delete reinterpret_cast<Font*>(hFont);
}

int WebContainer::text_width(const litehtml::tchar_t* text, litehtml::uint_ptr hFont) {
  auto* f = reinterpret_cast<Font*>(hFont);
  int w = 0, h = 0;
  if (!f || !f->font || !text || !*text) return 0;
  if (TTF_SizeUTF8(f->font, text, &w, &h) != 0) return 0;
  return w;
}

void WebContainer::draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text,
                             litehtml::uint_ptr hFont, litehtml::web_color color,
                             const litehtml::position& pos) {
  auto* f = reinterpret_cast<Font*>(hFont);
  SDL_Surface* s = target(hdc);
  if (!s || !f || !f->font || !text || !*text) return;
  const SDL_Color c{color.red, color.green, color.blue, color.alpha};
  SDL_Surface* glyphs = TTF_RenderUTF8_Blended(f->font, text, c);
  if (!glyphs) return;
  // litehtml's box is the line's; the text sits on its baseline.
  const int top = pos.y + pos.height - (f->ascent + f->descent);
  SDL_Rect dst{pos.x, top, glyphs->w, glyphs->h};
  SDL_BlitSurface(glyphs, nullptr, s, &dst);
  const int thickness = std::max(1, (f->ascent + f->descent) / 16);
  auto line = [&](int y) { fill(s, SDL_Rect{pos.x, y, glyphs->w, thickness}, color); };
  if (f->decoration & litehtml::font_decoration_underline) line(top + f->ascent + thickness);
  if (f->decoration & litehtml::font_decoration_linethrough) line(top + f->ascent * 2 / 3);
  if (f->decoration & litehtml::font_decoration_overline) line(top);
  SDL_FreeSurface(glyphs);
}

// CSS counts 96 pixels and 72 points to the inch, so 12 pt is 16 px; the division drops fractions,
// and 10 pt gives 13.
int WebContainer::pt_to_px(int pt) const {
  return pt * 96 / 72;
}

int WebContainer::get_default_font_size() const {
  return 20;
}

const litehtml::tchar_t* WebContainer::get_default_font_name() const {
  return "sans-serif";
}

void WebContainer::draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) {
  SDL_Surface* s = target(hdc);
  if (!s) return;
  switch (marker.marker_type) {
    case litehtml::list_style_type_disc:
    case litehtml::list_style_type_circle:
    case litehtml::list_style_type_square:
      fill(s, toRect(marker.pos), marker.color);
      break;
    default:
      break;
  }
}

void WebContainer::load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl,
                              bool) {
  page_.requestImage(absolute(src, baseurl));
}

// Builds the same absolute address as load_image(), so both name one picture. A picture that is
// not there measures 0 by 0.
void WebContainer::get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl,
                                  litehtml::size& sz) {
  const SDL_Surface* img = page_.image(absolute(src, baseurl));
  sz.width = img ? img->w : 0;
  sz.height = img ? img->h : 0;
}

void WebContainer::draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) {
  SDL_Surface* s = target(hdc);
  if (!s) return;
  // The root's colour is the canvas's, as far as the view reaches.
  const SDL_Rect box = bg.is_root ? SDL_Rect{0, 0, s->w, s->h} : toRect(bg.clip_box);
  fill(s, box, bg.color);
  if (bg.image.empty()) return;
  SDL_Surface* img = page_.image(absolute(bg.image.c_str(), bg.baseurl.c_str()));
  if (!img) return;
  const int w = bg.image_size.width, h = bg.image_size.height;
  // A size of zero would keep the tiling loops below from advancing.
  if (w <= 0 || h <= 0) return;
  SDL_Rect area;
  // The picture may paint only where the box and the current clip overlap. Without an overlap the
  // method ends before the surface's clip is narrowed; otherwise the last line puts the clip back.
  if (!intersect(box, clips_.empty() ? SDL_Rect{0, 0, s->w, s->h} : clips_.back(), area)) return;
  SDL_SetClipRect(s, &area);
  const bool repeatX = bg.repeat == litehtml::background_repeat_repeat ||
                       bg.repeat == litehtml::background_repeat_repeat_x;
  const bool repeatY = bg.repeat == litehtml::background_repeat_repeat ||
                       bg.repeat == litehtml::background_repeat_repeat_y;
  int x0 = bg.position_x, y0 = bg.position_y;
  // Moves the first tile by whole tiles to a start left of area, which keeps the pattern in step
  // with its stated position. With x0 50, area.x 10 and w 30 the shift is (40 / 30 + 1) * 30 = 60,
  // so tiling starts at -10.
  if (repeatX) x0 -= ((x0 - area.x) / w + 1) * w;
  if (repeatY) y0 -= ((y0 - area.y) / h + 1) * h;
  SDL_SetSurfaceBlendMode(img, SDL_BLENDMODE_BLEND);
  for (int y = y0; y < area.y + area.h; y += h) {
    for (int x = x0; x < area.x + area.w; x += w) {
      SDL_Rect dst{x, y, w, h};
      if (w == img->w && h == img->h) {
        SDL_BlitSurface(img, nullptr, s, &dst);
      } else {
        SDL_BlitScaled(img, nullptr, s, &dst);
      }
      if (!repeatX) break;
    }
    if (!repeatY) break;
  }
  target(hdc);
}

// Each visible side is a solid strip inside the box, whatever its style, and rounding is ignored.
// Left and right are filled last and so cover the corners. A right border of 3 on a box at x 10
// and 200 wide starts at 10 + 200 - 3 = 207.
void WebContainer::draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& b,
                                const litehtml::position& p, bool) {
  SDL_Surface* s = target(hdc);
  if (!s) return;
  auto visible = [](const litehtml::border& e) {
    return e.width > 0 && e.style != litehtml::border_style_none &&
           e.style != litehtml::border_style_hidden;
  };
  if (visible(b.top)) fill(s, {p.x, p.y, p.width, b.top.width}, b.top.color);
  if (visible(b.bottom))
    fill(s, {p.x, p.y + p.height - b.bottom.width, p.width, b.bottom.width}, b.bottom.color);
  if (visible(b.left)) fill(s, {p.x, p.y, b.left.width, p.height}, b.left.color);
  if (visible(b.right))
    fill(s, {p.x + p.width - b.right.width, p.y, b.right.width, p.height}, b.right.color);
}

void WebContainer::set_caption(const litehtml::tchar_t* caption) {
  page_.setTitle(caption ? caption : "");
}

void WebContainer::set_base_url(const litehtml::tchar_t* base_url) {
  if (base_url) page_.setBaseUrl(base_url);
}

void WebContainer::link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) {
}

// Links are found from the laid-out page (PageRenderer) and tapped in the game.
void WebContainer::on_anchor_click(const litehtml::tchar_t*, const litehtml::element::ptr&) {}

void WebContainer::set_cursor(const litehtml::tchar_t*) {}

void WebContainer::transform_text(litehtml::tstring& text, litehtml::text_transform tt) {
  // Only ASCII has case here; Japanese text is left as it is.
  if (tt == litehtml::text_transform_uppercase) {
    // UTF-8 bytes above 127 can be negative as char, a value toupper must not be given, hence the
    // cast.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  } else if (tt == litehtml::text_transform_lowercase) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  } else if (tt == litehtml::text_transform_capitalize && !text.empty()) {
    text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  }
}

// Hands over the sheet's text and makes the sheet's address the new base, so relative addresses
// inside it start from there. The address must be worked out before baseurl is overwritten.
void WebContainer::import_css(litehtml::tstring& text, const litehtml::tstring& url,
                              litehtml::tstring& baseurl) {
  const std::string address = absolute(url.c_str(), baseurl.c_str());
  text = page_.styleSheet(address);
  baseurl = address;
}

// Each entry is already cut to the one below it, so the top of the stack is the whole clip: 80 to
// 140 inside 0 to 100 leaves 80 to 100. Rounded corners are ignored.
void WebContainer::set_clip(const litehtml::position& pos, const litehtml::border_radiuses&, bool,
                            bool) {
  SDL_Rect r = toRect(pos);
  if (!clips_.empty()) {
    SDL_Rect both;
    // An empty rectangle is still pushed, so nothing gets drawn and the matching del_clip()
    // removes the right entry.
    if (!intersect(r, clips_.back(), both)) both = {r.x, r.y, 0, 0};
    r = both;
  }
  clips_.push_back(r);
}

void WebContainer::del_clip() {
  if (!clips_.empty()) clips_.pop_back();
}

void WebContainer::get_client_rect(litehtml::position& client) const {
  client.x = 0;
  client.y = 0;
  client.width = page_.width();
  client.height = page_.height();
}

// A null result makes litehtml build its own element for the tag.
std::shared_ptr<litehtml::element> WebContainer::create_element(
    const litehtml::tchar_t*, const litehtml::string_map&,
    const std::shared_ptr<litehtml::document>&) {
  return nullptr;
}

void WebContainer::get_media_features(litehtml::media_features& media) const {
  media.type = litehtml::media_type_screen;
  media.width = page_.width();
  media.height = page_.height();
  media.device_width = 640;
  media.device_height = 960;
  media.color = 8;
  media.color_index = 0;
  media.monochrome = 0;
  media.resolution = 96;
}

void WebContainer::get_language(litehtml::tstring& language, litehtml::tstring& culture) const {
  language = "ja";
  culture = "ja-JP";
}

// Passes the pieces on in text order. A line may break between two of them, which lets Japanese
// text without spaces wrap.
void WebContainer::split_text(const char* text,
                              const std::function<void(const litehtml::tchar_t*)>& on_word,
                              const std::function<void(const litehtml::tchar_t*)>& on_space) {
  if (!text) return;
  for (const WebLineBreak::Piece& p : WebLineBreak::split(text)) {
    (p.space ? on_space : on_word)(p.text.c_str());
  }
}

}  // namespace platform
