#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "platform/device/DeviceProfile.h"

namespace platform {

class Stage;
class WebViewHost;

// Where frames go and where input and lifecycle notices come from: a real
// window, or an off-screen surface for tests and scripted runs.
class Backend {
 public:
  virtual ~Backend() = default;
  // Draws the current tree.
  virtual void present(Stage& stage) = 0;
  // The next frame is drawn whole, not only what changed since the last one.
  virtual void redrawAll() = 0;
  // Whether runs that draw only when asked should draw after every tick
  // (the headless check of redrawn changes against whole frames).
  virtual bool drawsEveryTick() const { return false; }
  // Delivers pending window input and lifecycle notices to the stage.
  // Returns false once the program has been asked to quit.
  virtual bool pumpEvents(Stage& stage) = 0;
  // Blocks until an event arrives or `ms` pass (used while ticks are stopped).
  virtual void waitEvents(int ms) = 0;
  // The last presented frame as a PNG; false (logged) on failure.
  virtual bool writePng(const std::filesystem::path& file) = 0;
  // The colour of one pixel of the last frame, in stage coordinates, as 0xRRGGBB.
  virtual std::uint32_t pixelAt(int stageX, int stageY) = 0;
  // Textures made so far: an unchanged frame must make none.
  virtual std::uint64_t texturesCreated() const = 0;
  // The web views drawn above the tree from the next frame on (null: none).
  virtual void setWebViews(WebViewHost* views) = 0;
  // The last frame's draw list with its textures, written into `folder` for
  // another renderer to draw the same frame (see SdlRenderer::writeDrawList);
  // false when this backend cannot or a file cannot be written.
  virtual bool writeDrawList(const std::filesystem::path& folder) {
    (void)folder;
    return false;
  }

  // How a window draws: SDL's accelerated renderer, its software renderer on
  // the window's surface, or (automatic) the software one when the
  // accelerated one is itself a software rasteriser.
  enum class Renderer { automatic, gpu, software };
  // A window sized for the profile.
  static std::unique_ptr<Backend> window(const DeviceProfile& device,
                                         Renderer renderer = Renderer::automatic);
  // No window and no video or audio device: software rendering into a
  // 640-unit-wide surface as tall as the profile's visible area.
  static std::unique_ptr<Backend> headless(const DeviceProfile& device);
};

}  // namespace platform
