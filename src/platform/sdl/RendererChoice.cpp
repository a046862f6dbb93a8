/*
 * Answers two independent questions about the machine, one from a GL renderer string and one from
 * the entries of a device folder, and keeps no state.
 */
#include "platform/sdl/RendererChoice.h"

#include <cctype>
#include <system_error>

namespace platform {

bool RendererChoice::isSoftwareRasteriser(const std::string& glRenderer) {
  std::string lower = glRenderer;
  for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* name : {"llvmpipe", "softpipe", "swrast"})
    if (lower.find(name) != std::string::npos) return true;
  return false;
}

bool RendererChoice::hasGpuDevice(const std::filesystem::path& devices) {
  std::error_code ec;
  // The error code makes a missing folder an empty walk, so the check below still runs.
  for (const auto& entry : std::filesystem::directory_iterator(devices / "dri", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return true;
  }
  return std::filesystem::exists(devices / "nvidia0", ec);
}

}  // namespace platform
