#include <SDL.h>
#include <SDL_image.h>

#include "platform/log/Log.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlSystem.h"
#include "platform/sdl/WebLayer.h"
#include "platform/stage/Backend.h"
#include "platform/stage/Stage.h"

namespace platform {
namespace {

// Software rendering into a surface: the same tree gives the same pixels on
// every machine.
class HeadlessBackend : public Backend {
 public:
  explicit HeadlessBackend(const DeviceProfile& device)
      : height_(std::max(device.visibleStageHeight(), Stage::kHeight)) {
    SdlSystem& sys = SdlSystem::get(true);
    surface_ =
        SDL_CreateRGBSurfaceWithFormat(0, Stage::kWidth, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!surface_ || !renderer_)
      throw std::runtime_error(std::string("headless renderer: ") + SDL_GetError());
    drawer_ = std::make_unique<SdlRenderer>(renderer_, sys.text());
    drawer_->setSoftwareTarget(surface_);
  }
  ~HeadlessBackend() override {
    drawer_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }

  void present(Stage& stage) override {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    drawer_->draw(stage, 1.0, 0, offsetY());
    SDL_RenderPresent(renderer_);
  }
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
  }

  std::uint32_t pixelAt(int sx, int sy) override {
    const int px = sx, py = sy + offsetY();
    if (px < 0 || py < 0 || px >= surface_->w || py >= surface_->h) return 0;
    const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + py * surface_->pitch;
    const std::uint32_t argb = reinterpret_cast<const std::uint32_t*>(row)[px];
    return argb & 0xffffff;
  }

 private:
  // The stage sits on whole pixels, half the extra height down, rounded up:
  // the header, moved up by as much, meets the top edge, and the footer
  // advert's band, a whole 100 high, ends at the bottom one, also where the
  // extra height is odd.
  int offsetY() const { return (height_ - Stage::kHeight + 1) / 2; }
  int height_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlRenderer> drawer_;
};

}  // namespace

std::unique_ptr<Backend> Backend::headless(const DeviceProfile& device) {
  return std::make_unique<HeadlessBackend>(device);
}

}  // namespace platform
