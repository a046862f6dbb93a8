/*
 * Pins down two answers RendererChoice gives: whether a GL renderer name means software drawing,
 * and whether a device folder shows a GPU. The second is asked of a folder built for the test, so
 * the result does not hang on the machine's own hardware.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/sdl/RendererChoice.h"

using platform::RendererChoice;
namespace fs = std::filesystem;

TEST(RendererChoice, SoftwareRasterisersAreKnownByTheirGlRendererName) {
  struct Case {
    const char* glRenderer;
    bool software;
  };
  for (const Case& c :
       {Case{"llvmpipe (LLVM 15.0.6, 256 bits)", true}, Case{"Gallium 0.4 on softpipe", true},
        Case{"Software Rasterizer", false}, Case{"Mesa SWRAST", true},
        Case{"AMD Radeon RX 6600 (radeonsi, navi23)", false},
        Case{"NVIDIA GeForce GTX 1060/PCIe/SSE2", false}, Case{"", false}}) {
    EXPECT_EQ(RendererChoice::isSoftwareRasteriser(c.glRenderer), c.software) << c.glRenderer;
  }
}

TEST(RendererChoice, AGpuIsADrmNodeOrTheProprietaryDevice) {
  // The process id keeps test processes running side by side out of each other's folder.
  const fs::path dev = fs::temp_directory_path() / ("zemo-dev-" + std::to_string(::getpid()));
  fs::remove_all(dev);
  fs::create_directories(dev);
  EXPECT_FALSE(RendererChoice::hasGpuDevice(dev));  // no dri folder at all
  fs::create_directories(dev / "dri" / "by-path");
  EXPECT_FALSE(RendererChoice::hasGpuDevice(dev));  // a dri folder without nodes
  std::ofstream(dev / "dri" / "renderD128");
  EXPECT_TRUE(RendererChoice::hasGpuDevice(dev));
  // With the DRM node gone, only nvidia0 can make the next answer true.
  fs::remove(dev / "dri" / "renderD128");
  std::ofstream(dev / "nvidia0");
  EXPECT_TRUE(RendererChoice::hasGpuDevice(dev));
  fs::remove_all(dev);
}
