#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/log/Log.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlSystem.h"
#include "platform/sdl/WebLayer.h"
#include "platform/stage/Backend.h"
#include "platform/stage/Stage.h"

namespace platform {
namespace {

// Software rendering into a surface: the same tree gives the same pixels on
// every machine. Only what changed is redrawn. With ZEMO_CHECK_REDRAW=1 in
// the environment every frame is also drawn whole into a second surface, and
// the first frame whose two drawings differ stops the program, both kept as
// PNG files.
class HeadlessBackend : public Backend {
 public:
  explicit HeadlessBackend(const DeviceProfile& device)
      : height_(std::max(device.visibleStageHeight(), Stage::kHeight)) {
    SdlSystem& sys = SdlSystem::get(true);
    open(surface_, renderer_, drawer_, sys);
    drawer_->setTrackChanges(true);
    if (const char* check = std::getenv("ZEMO_CHECK_REDRAW"); check && std::string(check) == "1")
      open(wholeSurface_, wholeRenderer_, wholeDrawer_, sys);
  }
  ~HeadlessBackend() override {
    drawer_.reset();
    wholeDrawer_.reset();
    for (SDL_Renderer* r : {renderer_, wholeRenderer_})
      if (r) SDL_DestroyRenderer(r);
    for (SDL_Surface* s : {surface_, wholeSurface_})
      if (s) SDL_FreeSurface(s);
  }

  void present(Stage& stage) override {
    const double offY = offsetY();
    drawer_->draw(stage, 1.0, 0, offY);
    SDL_RenderPresent(renderer_);
    ++frames_;
    if (wholeDrawer_) {
      wholeDrawer_->draw(stage, 1.0, 0, offY);
      SDL_RenderPresent(wholeRenderer_);
      checkSame();
    }
  }
  bool drawsEveryTick() const override { return wholeDrawer_ != nullptr; }
  bool pumpEvents(Stage&) override { return true; }
  void waitEvents(int) override {}
  bool writePng(const std::filesystem::path& file) override {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // The file is closed here, not by the encoder, so that a write the
    // operating system refuses late (a full disk) is seen as a failure.
    SDL_RWops* out = SDL_RWFromFile(file.c_str(), "wb");
    const bool saved = out && IMG_SavePNG_RW(surface_, out, 0) == 0;
    const bool closed = out && SDL_RWclose(out) == 0;
    if (!saved || !closed) {
      logError("cannot write ", file.string(), ": ", saved ? SDL_GetError() : IMG_GetError());
      return false;
    }
    return true;
  }
  std::uint64_t texturesCreated() const override { return drawer_->texturesCreated(); }
  void setWebViews(WebViewHost* views) override {
    drawer_->setWebLayer(dynamic_cast<WebLayer*>(views));
    if (wholeDrawer_) wholeDrawer_->setWebLayer(dynamic_cast<WebLayer*>(views));
  }
  void redrawAll() override { drawer_->redrawAll(); }
  bool writeDrawList(const std::filesystem::path& folder) override {
    return drawer_->writeDrawList(folder);
  }

  // Stops the program at the first frame whose redrawn changes differ from
  // the same frame drawn whole.
  void checkSame() {
    for (int y = 0; y < surface_->h; ++y) {
      const auto* a = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
      const auto* b =
          static_cast<const std::uint8_t*>(wholeSurface_->pixels) + y * wholeSurface_->pitch;
      if (std::memcmp(a, b, static_cast<size_t>(surface_->w) * 4) == 0) continue;
      const auto dir = std::filesystem::temp_directory_path();
      const auto stem = "zemo-redraw-" + std::to_string(::getpid()) + "-" + std::to_string(frames_);
      IMG_SavePNG(surface_, (dir / (stem + "-changes.png")).c_str());
      IMG_SavePNG(wholeSurface_, (dir / (stem + "-whole.png")).c_str());
      std::fprintf(stderr,
                   "redraw check: frame %llu drawn from its changes differs from the whole frame "
                   "from row %d (%s-changes.png, %s-whole.png in %s)\n",
                   static_cast<unsigned long long>(frames_), y, stem.c_str(), stem.c_str(),
                   dir.c_str());
      std::abort();
    }
  }

  std::uint32_t pixelAt(int sx, int sy) override {
    const int px = sx, py = sy + offsetY();
    if (px < 0 || py < 0 || px >= surface_->w || py >= surface_->h) return 0;
    const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + py * surface_->pitch;
    const std::uint32_t argb = reinterpret_cast<const std::uint32_t*>(row)[px];
    return argb & 0xffffff;
  }

 private:
  void open(SDL_Surface*& surface, SDL_Renderer*& renderer, std::unique_ptr<SdlRenderer>& drawer,
            SdlSystem& sys) {
    surface =
        SDL_CreateRGBSurfaceWithFormat(0, Stage::kWidth, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!surface || !renderer)
      throw std::runtime_error(std::string("headless renderer: ") + SDL_GetError());
    drawer = std::make_unique<SdlRenderer>(renderer, sys.text());
    drawer->setSoftwareTarget(surface);
  }

  // The stage sits on whole pixels, half the extra height down, rounded up:
  // the header, moved up by as much, meets the top edge, and the footer
  // advert's band, a whole 100 high, ends at the bottom one, also where the
  // extra height is odd.
  int offsetY() const { return (height_ - Stage::kHeight + 1) / 2; }
  int height_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlRenderer> drawer_;
  // The same frames drawn whole, for the check.
  SDL_Surface* wholeSurface_ = nullptr;
  SDL_Renderer* wholeRenderer_ = nullptr;
  std::unique_ptr<SdlRenderer> wholeDrawer_;
  std::uint64_t frames_ = 0;
};

}  // namespace

std::unique_ptr<Backend> Backend::headless(const DeviceProfile& device) {
  return std::make_unique<HeadlessBackend>(device);
}

}  // namespace platform
