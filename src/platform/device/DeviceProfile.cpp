/*
 * Holds the fixed list of device profiles and works out how much of the stage each screen shows.
 */
#include "platform/device/DeviceProfile.h"

namespace platform {

int DeviceProfile::visibleStageHeight() const {
  if (screenWidth <= 0) return 960;
  const double r = double(screenHeight) / double(screenWidth);
  // A 1080 x 1920 screen has ratio 1.78 and shows 1137 units; at 1.5 or below the height stays
  // 960.
  return r > 1.5 ? static_cast<int>(r * 640) : 960;
}

const std::vector<DeviceProfile>& DeviceProfile::all() {
  static const std::vector<DeviceProfile> profiles = {
      {"desktop", 640, 960, "Linux desktop", "Linux desktop", false},
      {"android-tall", 1080, 1920, "Android 14 (API 34)", "Android Linux", true},
      {"ios-tall", 1170, 2532, "iPhone OS 17.2", "iOS phone", true},
      {"tablet", 1536, 2048, "Android 13 (API 33)", "Android Linux", true},
  };
  return profiles;
}

std::optional<DeviceProfile> DeviceProfile::byName(const std::string& name) {
  for (const auto& p : all()) {
    if (p.name == name) return p;
  }
  return std::nullopt;
}

const DeviceProfile& DeviceProfile::desktop() {
  // Relies on the desktop profile staying first in the list.
  return all().front();
}

}  // namespace platform
