#pragma once

#include <filesystem>
#include <string>

namespace platform {

// What decides between SDL's accelerated renderer and its software one on
// the window surface.
class RendererChoice {
 public:
  // Whether a GL renderer string names a rasteriser that runs on the CPU
  // (Mesa's llvmpipe, softpipe or swrast), in any case.
  static bool isSoftwareRasteriser(const std::string& glRenderer);
  // Whether the device folder holds a GPU: a DRM render node or card, or the
  // proprietary driver's device.
  static bool hasGpuDevice(const std::filesystem::path& devices = "/dev");
};

}  // namespace platform
