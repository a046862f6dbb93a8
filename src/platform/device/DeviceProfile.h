#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

// The facts a phone would report about itself, chosen on the command line so
// the tall-screen and phone-only rules can be tried on a desktop.
struct DeviceProfile {
  std::string name;
  int screenWidth = 640;  // resolution in pixels
  int screenHeight = 960;
  std::string os;            // operating-system description
  std::string manufacturer;  // manufacturer description
  bool touchScreen = true;   // false where the pointer is a mouse

  // Visible height in stage units for a 640-unit-wide stage shown whole.
  int visibleStageHeight() const;

  static const std::vector<DeviceProfile>& all();
  static std::optional<DeviceProfile> byName(const std::string& name);
  static const DeviceProfile& desktop();
};

}  // namespace platform
