/*
 * Puts the stage in an SDL window and turns the window's mouse, finger and key events into stage
 * input. The constructor settles on an accelerated or a software renderer, and software_ then
 * decides whether present() shows a whole frame or just the changed rectangles. Drawing, input
 * mapping and pixelAt() share the scale and offsets that layout() computes; present() and handle()
 * refresh them first, while pixelAt() uses whatever was computed last.
 */
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/device/NoDisplayError.h"
#include "platform/log/Log.h"
#include "platform/sdl/EmptyComposeTable.h"
#include "platform/sdl/RendererChoice.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlSystem.h"
#include "platform/sdl/WebLayer.h"
#include "platform/sdl/WindowIdentity.h"
#include "platform/stage/Backend.h"
#include "platform/stage/Stage.h"
#include "platform/stage/StageFit.h"

namespace platform {
namespace {

// A resizable window that always shows the whole 640 x 960 stage, scaled
// uniformly and centred, with the margins (where tall screens show the
// header and footer beyond the stage) left visible. The mouse is the finger.
class WindowBackend : public Backend {
 public:
  // The visible height is at least the stage's: a device showing 1136 units keeps 1136, one
  // showing 900 gets 960.
  WindowBackend(const DeviceProfile& device, Renderer choice)
      : visibleHeight_(std::max(device.visibleStageHeight(), Stage::kHeight)) {
    SdlSystem& sys = SdlSystem::get(false);
    // Has to come before openVideo(), since the class name travels through the environment that
    // SDL's video start reads.
    WindowIdentity::nameClass();
    openVideo();
    openWindow();
    // Text for the log line about the software fallback; it takes no part in the choice.
    std::string why = choice == Renderer::software ? "asked for" : "no accelerated renderer";
    // Without a GPU device the accelerated renderer can only be a software
    // rasteriser: no GL context is made just to read its name.
    const bool probe = choice == Renderer::gpu ||
                       (choice == Renderer::automatic && RendererChoice::hasGpuDevice());
    if (choice == Renderer::automatic && !probe)
      why = "no GPU device, so the accelerated renderer would be a software rasteriser";
    if (probe) {
      renderer_ =
          SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
      // Not fatal, even when the GPU was asked for: renderer_ stays null and the software branch
      // below takes over.
      if (!renderer_) logInfo("no accelerated renderer: ", SDL_GetError());
    }
    // Only the automatic choice turns a software rasteriser down; an explicit request for the GPU
    // keeps whatever accelerated renderer SDL gave.
    if (renderer_ && choice == Renderer::automatic) {
      const std::string rasteriser = glRendererName();
      if (RendererChoice::isSoftwareRasteriser(rasteriser)) {
        why = "the accelerated renderer is the software rasteriser " + rasteriser;
        // The window held a GL context: a new one takes the plain surface.
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        openWindow();
      }
    }
    if (renderer_) {
      SDL_RendererInfo info{};
      SDL_GetRendererInfo(renderer_, &info);
      const std::string gl = glRendererName();
      logInfo("renderer: accelerated (", info.name ? info.name : "?",
              gl.empty() ? std::string() : ", " + gl, ")");
    } else {
      // The window's own pixels, written by SDL's software renderer and shown
      // without going through a GL texture; only what changed is redrawn.
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
      renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
      if (!renderer_) throw std::runtime_error(std::string("renderer: ") + SDL_GetError());
      software_ = true;
      logInfo("renderer: software on the window surface (", why, ")");
    }
    drawer_ = std::make_unique<SdlRenderer>(renderer_, sys.text());
    // Change tracking is needed only where present() copies rectangles to the window; the
    // accelerated path presents full frames.
    drawer_->setTrackChanges(software_);
    keys_ = std::make_unique<SdlInput>();
    SDL_DisableScreenSaver();  // the device does not go to sleep while the game runs
  }

  void openWindow() {
    // These bounds stand in when the display cannot be queried.
    SDL_Rect usable{0, 0, 1280, 1000};
    SDL_GetDisplayUsableBounds(0, &usable);
    // The window has the phone's (or the stage's) aspect, sized to the monitor.
    const double aspect = double(Stage::kWidth) / visibleHeight_;
    // Height is tried first, then width if that is too wide. With a visible height of 960, a
    // usable area of 1280 x 1000 gives 613 x 920; one of 600 x 1000 would exceed 552 in width, so
    // it gives 552 x 828.
    int h = static_cast<int>(usable.h * 0.92);
    int w = static_cast<int>(h * aspect);
    if (w > usable.w * 0.92) {
      w = static_cast<int>(usable.w * 0.92);
      h = static_cast<int>(w / aspect);
    }
    window_ = SDL_CreateWindow("zemo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) throw std::runtime_error(std::string("window: ") + SDL_GetError());
    WindowIdentity::apply(window_);
  }

  // The GL renderer string of the current context (the accelerated
  // renderer's, when it drives GL); empty otherwise.
  static std::string glRendererName() {
    using GetString = const unsigned char* (*)(unsigned int);
    if (!SDL_GL_GetCurrentContext()) return {};
    // Looked up at run time, so this code needs no link to a GL library; both the lookup and the
    // string it returns may be null.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
  }
  // The drawer works on renderer_, so it goes before the renderer, and the renderer before its
  // window.
  ~WindowBackend() override {
    keys_.reset();
    drawer_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
  }

  // SDL falls back to drivers that draw into memory when no display answers;
  // a window there would run unseen for ever, so that counts as no display.
  static void openVideo() {
    const EmptyComposeTable noCompose;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      throw NoDisplayError(std::string("no video driver could start: ") + SDL_GetError());
    }
    // SDL may report no driver as null, which must not reach the std::string constructor; it
    // becomes the empty name tested below.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "offscreen" || driver == "dummy" || driver.empty()) {
      // Video is shut down again before the throw, so a refused driver does not stay running.
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      const char* x = std::getenv("DISPLAY");
      const char* wayland = std::getenv("WAYLAND_DISPLAY");
      throw NoDisplayError(
          "SDL found only its \"" + driver + "\" video driver, which shows nothing (DISPLAY is " +
          (x && *x ? std::string("\"") + x + "\"" : std::string("unset")) +
          ", WAYLAND_DISPLAY is " +
          (wayland && *wayland ? std::string("\"") + wayland + "\"" : std::string("unset")) + ")");
    }
  }

  // The window surface is fetched anew for every software frame, because SDL replaces it when the
  // window changes size and the old pointer is then invalid.
  void present(Stage& stage) override {
    layout();
    if (!software_) {
      drawer_->draw(stage, scale_, offX_, offY_);
      SDL_RenderPresent(renderer_);
      return;
    }
    // The software renderer draws into the window's surface; the part that
    // changed is what goes to the screen.
    drawer_->setSoftwareTarget(SDL_GetWindowSurface(window_));
    const std::vector<PixelRect>& drawn = drawer_->draw(stage, scale_, offX_, offY_);
    // Nothing changed, so the screen keeps the previous frame.
    if (drawn.empty()) return;
    // SDL batches render commands; without the flush the surface could be copied before the
    // drawing has reached it.
    SDL_RenderFlush(renderer_);
    rects_.clear();
    for (const PixelRect& d : drawn) rects_.push_back({d.x, d.y, d.w, d.h});
    SDL_UpdateWindowSurfaceRects(window_, rects_.data(), static_cast<int>(rects_.size()));
  }

  // Returns false once a quit was seen, and keeps doing so on later calls because quit_ is not
  // reset.
  bool pumpEvents(Stage& stage) override {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
      if (!handle(stage, ev)) return false;
    }
    return !quit_;
  }

  // The event that ended the wait is put back, so pumpEvents() still gets to handle it.
  void waitEvents(int ms) override {
    SDL_Event ev;
    if (SDL_WaitEventTimeout(&ev, ms)) SDL_PushEvent(&ev);
  }

  // Saves the renderer's whole output, margins included, in output pixels rather than stage units.
  bool writePng(const std::filesystem::path& file) override {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return false;
    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch);
    const bool ok = IMG_SavePNG(s, file.c_str()) == 0;
    SDL_FreeSurface(s);
    if (!ok) logError("cannot write ", file.string());
    return ok;
  }

  std::uint64_t texturesCreated() const override { return drawer_->texturesCreated(); }
  void setWebViews(WebViewHost* views) override {
    // A null host, or one that is not a WebLayer, arrives at the drawer as null.
    drawer_->setWebLayer(dynamic_cast<WebLayer*>(views));
  }
  void redrawAll() override { drawer_->redrawAll(); }

  // Takes stage coordinates: with scale_ 0.5 and offX_ 10, sx 100 reads output column 60. The
  // alpha byte is masked off, and px starts at 0 for a read that fails.
  std::uint32_t pixelAt(int sx, int sy) override {
    SDL_Rect r{static_cast<int>(sx * scale_ + offX_), static_cast<int>(sy * scale_ + offY_), 1, 1};
    std::uint32_t px = 0;
    SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_ARGB8888, &px, 4);
    return px & 0xffffff;
  }

 private:
  void layout() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    // On high-density displays the output has more pixels than the window has units, and mouse
    // events come in window units. A zero width falls back to 1 instead of dividing by zero.
    pixelRatio_ = ww > 0 ? double(w) / ww : 1.0;
    const StageFit fit = StageFit::fit(w, h, visibleHeight_);
    scale_ = fit.scale;
    offX_ = fit.offsetX;
    offY_ = fit.offsetY;
  }
  // Window units to output pixels to stage units: with a ratio of 2, offX_ 320 and scale_ 1.5,
  // window x 400 becomes (800 - 320) / 1.5 = 320.
  double toStageX(double wx) const { return (wx * pixelRatio_ - offX_) / scale_; }
  double toStageY(double wy) const { return (wy * pixelRatio_ - offY_) / scale_; }

  void setActive(Stage& stage, bool active) {
    // Minimising can bring both a focus loss and a minimise event; only the first one that changes
    // the state calls back.
    if (active == active_) return;
    active_ = active;
    auto& fn = active ? stage.onActivate : stage.onDeactivate;
    if (fn) fn();
  }

  // Returns false only for a quit. The layout is refreshed per event, since a resize earlier in
  // the same batch changes the mapping, and an event that keys_ takes goes no further.
  bool handle(Stage& stage, const SDL_Event& ev) {
    layout();
    if (keys_->handle(stage, ev)) return true;
    switch (ev.type) {
      case SDL_QUIT:
        if (stage.onExiting) stage.onExiting();
        quit_ = true;
        return false;
      case SDL_KEYDOWN:
        if (ev.key.keysym.sym == SDLK_F11) {
          fullscreen_ = !fullscreen_;
          SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        // SDL also makes mouse events out of touches; they are skipped here because the finger
        // events below already deliver them. The mouse uses touch id 0.
        if (ev.button.which != SDL_TOUCH_MOUSEID && ev.button.button == SDL_BUTTON_LEFT) {
          mouseDown_ = true;
          stage.input().down(toStageX(ev.button.x), toStageY(ev.button.y), 0);
        }
        break;
      case SDL_MOUSEMOTION:
        // Motion counts only while the button is held, as a hovering mouse has no finger
        // equivalent.
        if (ev.motion.which != SDL_TOUCH_MOUSEID && mouseDown_) {
          stage.input().move(toStageX(ev.motion.x), toStageY(ev.motion.y), 0);
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (ev.button.which != SDL_TOUCH_MOUSEID && ev.button.button == SDL_BUTTON_LEFT &&
            mouseDown_) {
          mouseDown_ = false;
          stage.input().up(toStageX(ev.button.x), toStageY(ev.button.y), 0);
        }
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        // Finger positions are fractions of the window, so they scale by the output size directly
        // and pixelRatio_ is not involved.
        const double x = (ev.tfinger.x * w - offX_) / scale_;
        const double y = (ev.tfinger.y * h - offY_) / scale_;
        // The added 1 keeps non-negative finger ids clear of the mouse's 0: finger 0 becomes 1,
        // finger 2005 becomes 6.
        const int id = static_cast<int>(ev.tfinger.fingerId % 1000) + 1;
        if (ev.type == SDL_FINGERDOWN) stage.input().down(x, y, id);
        if (ev.type == SDL_FINGERMOTION) stage.input().move(x, y, id);
        if (ev.type == SDL_FINGERUP) stage.input().up(x, y, id);
        break;
      }
      case SDL_WINDOWEVENT:
        switch (ev.window.event) {
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_FOCUS_LOST:
            setActive(stage, false);
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            setActive(stage, true);
            break;
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            // The window's old contents can no longer be relied on, so drawing only what changed
            // would leave gaps.
            drawer_->redrawAll();
            break;
          default:
            break;
        }
        break;
      default:
        break;
    }
    return true;
  }

  int visibleHeight_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlRenderer> drawer_;
  std::unique_ptr<SdlInput> keys_;
  // Stage units to output pixels: multiply by scale_, then add the offset.
  double scale_ = 1, offX_ = 0, offY_ = 0, pixelRatio_ = 1;
  bool mouseDown_ = false;
  bool fullscreen_ = false;
  bool active_ = true;
  bool quit_ = false;
  bool software_ = false;
  std::vector<SDL_Rect> rects_;
};

}  // namespace

// Throws NoDisplayError when no usable video driver starts, and std::runtime_error when the window
// or the fallback renderer cannot be made.
std::unique_ptr<Backend> Backend::window(const DeviceProfile& device, Renderer renderer) {
  return std::make_unique<WindowBackend>(device, renderer);
}

}  // namespace platform
