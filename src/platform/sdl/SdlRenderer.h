#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/display/ColorTransform.h"
#include "platform/display/DrawnState.h"
#include "platform/display/Geometry.h"
#include "platform/sdl/WorkerPool.h"
#include "platform/stage/Stage.h"

namespace platform {

class Picture;
class Shape;
class SdlText;
class TextField;
class WebLayer;

// Draws the display tree with an SDL renderer: alpha, colour transforms
// (offsets by an additive second pass), mirroring and rectangular masks.
// Textures of pictures and of rendered text are cached, so an unchanged
// frame makes no new textures.
//
// A frame is drawn in two passes: the first walks the tree into a list of
// what to draw, each with its device bounds; the second draws the list. When
// the renderer tracks changes, the first pass also compares every element
// with what was drawn of it in the frame before (kept in the element) and the
// second redraws only the few rectangles holding the pixels that changed, each
// clipped to itself; above a share of the output it draws the whole frame.
// When the content of a container moves as a whole by whole pixels (a list
// scrolled), the pixels already on a software frame are moved with it inside
// the container's clip, and only what the move cannot give is redrawn: the
// strip it uncovers, what changed inside, and what lies on the moved pixels
// without belonging to the content.
class SdlRenderer {
 public:
  SdlRenderer(SDL_Renderer* renderer, SdlText& text);
  ~SdlRenderer();

  // Draws the stage so that stage point (0, 0) lands at device (offsetX,
  // offsetY) and one stage unit is `scale` device pixels, on black. Returns
  // the device pixels that changed: the whole output, the rectangles redrawn
  // and the area whose pixels were moved, or none when nothing changed.
  const std::vector<PixelRect>& draw(Stage& stage, double scale, double offsetX, double offsetY);
  // The area the last frame moved pixels into instead of redrawing them
  // (empty: none), and by how much.
  const PixelRect& shifted() const { return shift_.area; }
  int shiftedX() const { return shift_.dx; }
  int shiftedY() const { return shift_.dy; }

  // Redraw only what changed: the output must keep its pixels between frames
  // (a surface, not a swapped buffer), and only one such renderer may draw a
  // tree. Off by default.
  void setTrackChanges(bool on) {
    track_ = on;
    redrawAll_ = true;
  }
  // The next frame is drawn whole (the output lost its pixels).
  void redrawAll() { redrawAll_ = true; }
  // Above this share of the output, a changed area is drawn as a whole frame.
  static constexpr double kWholeFrameShare = 0.5;
  // The most rectangles the changes of a frame are kept in.
  static constexpr size_t kMostAreas = 8;

  // Textures made since construction: a benchmark reads it to see caching work.
  std::uint64_t texturesCreated() const { return texturesCreated_; }

  // The frame a software renderer draws into, for the fills it would blend
  // slowly (null: every fill goes through the renderer).
  void setSoftwareTarget(SDL_Surface* frame) { target_ = frame; }

  // Web views drawn above the whole tree (null: none).
  void setWebLayer(WebLayer* layer) { web_ = layer; }

  // Writes what the last frame would draw if drawn whole, in order, so another
  // renderer can draw the same: `list.txt` in `folder`, one line per copy or
  // fill with its device rectangle, mirroring, colour and alpha modulation,
  // blending and clip, and each texture it copies once as a PNG beside it.
  // Must be called before the tree changes after the frame. False (logged)
  // when a file cannot be written.
  bool writeDrawList(const std::filesystem::path& folder);

 private:
  // A copy scaled by a worker, not yet made a texture.
  struct ScaledPixels;
  struct TextEntry {
    std::weak_ptr<int> alive;
    std::uint64_t version = 0;
    double scale = 0;
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    // The texels with any ink: the rest of the box is fully transparent.
    SDL_Rect ink{0, 0, 0, 0};
    std::uint64_t lastFrame = 0;
  };
  struct ImageEntry {
    SDL_Texture* texture = nullptr;
    SDL_Texture* silhouette = nullptr;  // white with the image's alpha, for offsets
    bool known = false;                 // decoded, opaque set
    bool opaque = false;                // every pixel fully opaque
    // Transforms the texture modulation cannot express (negative offsets,
    // multipliers above 1), applied to the pixels; the few in use are kept.
    std::vector<std::pair<ColorTransform, SDL_Texture*>> exact;
    // Device sizes the image is drawn at, each with its copy scaled to that
    // size when it is first drawn there; the few in use are kept. A copy
    // asked for ahead is made by a worker and becomes a texture when drawn.
    struct Scaled {
      int w = 0, h = 0;
      SDL_Texture* texture = nullptr;
      std::uint64_t lastFrame = 0;
      std::shared_ptr<WorkerPool::Job> job;
      std::shared_ptr<ScaledPixels> pixels;
    };
    std::vector<Scaled> scaled;
    bool decodeAsked = false;  // a worker was given its pixels to decode
  };

  // One leaf to draw, as the first pass found it.
  struct Item {
    enum class Kind { picture, text, shape } kind;
    DisplayObject* object;
    Transform t;
    ColorTransform ct;
    double alpha;
    int clip;            // index into clips_
    PixelRect bounds;    // device pixels it may touch, inside its clip
    bool clipSensitive;  // a scaled copy whose pixels depend on where it is cut
    TextEntry* text = nullptr;
    // Pixels it sets whatever lies beneath (an opaque copy or fill): what is
    // drawn before it there need not be drawn. Only while tracking changes.
    PixelRect cover{};
    // A picture's cover holds only if its pixels are all opaque, known once
    // they are decoded (see settleCovers).
    bool coverIfOpaque = false;
  };
  struct WebItem {
    std::uint64_t serial;
    std::uint64_t version;
    PixelRect at;
  };
  // Pixels that changed, as the first pass found them: `was` marks what an
  // element covered in the frame before.
  struct Change {
    PixelRect r;
    bool was;
  };
  // A leaf of the scrolled container, against the frame before.
  struct Move {
    size_t item;    // into items_
    PixelRect was;  // its pixels then; empty when it was not drawn
    bool changed;   // drawn otherwise than then
    bool whole;     // its pixels are then's moved by (dx, dy)
    int dx, dy;
  };
  // The container whose content moved this frame: its leaves are
  // items_[begin, end), all inside clips_[clip].
  struct Scroll {
    bool open = false, found = false;
    size_t begin = 0, end = 0;
    int clip = 0;
  };
  // Pixels moved on the frame before the areas are drawn.
  struct Shift {
    PixelRect area;  // where they land
    int dx = 0, dy = 0;
  };

  void collect(DisplayObject& o, const Transform& parent, const ColorTransform& parentCt,
               double parentAlpha, int clip, PixelRect& covered);
  bool collectLeaf(DisplayObject& o, const Transform& t, const ColorTransform& ct, double alpha,
                   int clip, Item& item, std::array<double, 20>& key, std::uint64_t& content);
  // Marks the pixels an element covered in the last pass, if it was drawn then.
  void vanish(DisplayObject& o);
  void damage(const PixelRect& r, bool was = false);
  // Whether a container's content moved as a whole since the last pass.
  bool scrolls(const DrawnState& was, const Transform& t, const PixelRect& clip) const;
  // Whether a leaf of the scrolled container draws the pixels it drew then,
  // moved by the whole pixels (dx, dy).
  bool movedWhole(const DrawnState& was, const std::array<double, 20>& key, std::uint64_t content,
                  const Item& item, int& dx, int& dy);
  bool sameRows(const std::array<double, 20>& was, const std::array<double, 20>& now, int dx,
                int dy);
  void collectWebViews();
  void findRedrawn();
  // The changes redrawn without moving pixels, as a few rectangles.
  void plainDamage(std::vector<PixelRect>& out) const;
  // The same with the scrolled content's pixels moved: false when no move
  // helps.
  bool shiftDamage(std::vector<PixelRect>& out, Shift& shift);
  void addUncovered(std::vector<PixelRect>& out, const PixelRect& r);
  // Grows and merges damaged rectangles into the areas to redraw.
  void growAreas(std::vector<PixelRect>& areas) const;
  void shiftPixels();
  void splitIntoBands(const PixelRect& area);
  void drawArea(const PixelRect& area);
  void drawItem(Item& item);
  void drawPicture(Picture& p, const Transform& t, const ColorTransform& ct, double alpha);
  void drawShape(Shape& s, const Transform& t, const ColorTransform& ct, double alpha);
  void drawText(TextEntry& e, const Transform& t, const ColorTransform& ct, double alpha);
  TextEntry& textEntry(TextField& f, double deviceScale);
  PixelRect pixelBounds(const SDL_FRect& device, int clip) const;
  void setClip(const PixelRect& r);
  void blit(SDL_Texture* tex, SDL_Texture* silhouette, int texW, int texH, const Rect& stageRect,
            bool flipX, bool flipY, const ColorTransform& ct, double alpha, bool opaque = false,
            const SDL_Rect* part = nullptr);
  // A texture of straight B, G, R, A pixels (an Image's), drawn
  // nearest-neighbour.
  SDL_Texture* textureFrom(const std::vector<std::uint8_t>& bgra, int w, int h,
                           SDL_BlendMode blend);
  SDL_Texture* textureFrom(SDL_Surface* s, SDL_BlendMode blend);
  SDL_Texture* scaledTexture(ImageEntry& e, const class Image& img, const Rect& stageRect);
  SDL_Texture* scaleOnce(const class Image& img, int w, int h);
  bool scaledSize(const class Image& img, const SDL_FRect& device, const PixelRect& mask, int& w,
                  int& h) const;
  ImageEntry::Scaled& addScaled(ImageEntry& e, int w, int h);
  // Hands a picture the pass found to the workers: its pixels to decode, or
  // its copy at the size it is drawn at to make.
  void prepare(const std::shared_ptr<const class Image>& img, const SDL_FRect& device,
               const PixelRect& mask, const ColorTransform& ct, bool flipped);
  void settleCovers();
  // A stage rectangle in device coordinates, as every copy is placed.
  SDL_FRect deviceRect(const Rect& stageRect) const;
  bool blendFill(const SDL_FRect& deviceRect, Uint8 r, Uint8 g, Uint8 b, Uint8 a);
  ImageEntry& imageEntry(const class Image& img);
  ImageEntry& imageTexture(const class Image& img);
  SDL_Texture* exactTexture(ImageEntry& e, const class Image& img, const ColorTransform& ct);
  void drawWebViews();
  void evictText();
  void evictScaled();

  SDL_Renderer* r_;
  SdlText& text_;
  double scale_ = 1, offX_ = 0, offY_ = 0;
  bool software_ = false;
  SDL_Surface* target_ = nullptr;
  int outW_ = 0, outH_ = 0;
  std::uint64_t frame_ = 0;
  std::uint64_t texturesCreated_ = 0;
  std::unordered_map<std::uint64_t, ImageEntry> images_;
  std::unordered_map<const TextField*, TextEntry> texts_;
  // This frame's list, its clips (0: the whole output) and the clip in force.
  std::vector<Item> items_;
  std::vector<PixelRect> clips_;
  PixelRect maskClip_, drawClip_, area_;
  bool clipSet_ = false;
  PixelRect output_;
  bool track_ = false, redrawAll_ = true;
  std::uint64_t pass_ = 0;
  std::vector<PixelRect> damage_, redrawn_, bands_, presented_;
  std::vector<Change> changes_;
  std::vector<Move> moves_;
  Scroll scroll_;
  Shift shift_;
  bool canShift_ = false;
  std::vector<PixelRect> shiftAreas_, covers_, pieces_, nextPieces_;
  std::vector<SDL_FRect> rowsWas_, rowsNow_;
  std::vector<int> cuts_;
  double lastScale_ = 0, lastOffX_ = 0, lastOffY_ = 0;
  std::vector<WebItem> webItems_, lastWebItems_;
  Stage* stage_ = nullptr;
  PixelRect ring_, lastRing_;
  std::vector<SDL_FRect> spans_;  // a rounded shape's rows, reused
  struct WebEntry {
    SDL_Texture* texture = nullptr;
    std::uint64_t version = 0;
    int w = 0, h = 0;
    std::uint64_t lastFrame = 0;
  };
  WebLayer* web_ = nullptr;
  std::unordered_map<std::uint64_t, WebEntry> webTextures_;
  // Decodes and scales pictures ahead of the draw; ended first.
  std::unique_ptr<WorkerPool> workers_;
};

}  // namespace platform
