/*
 * Picks the service by a case-sensitive search for "iOS" anywhere in the manufacturer; only the
 * scripted one needs the stage.
 */
#include "platform/share/ShareService.h"

#include "platform/device/DeviceProfile.h"
#include "platform/share/DesktopShare.h"
#include "platform/share/ScriptedShare.h"

namespace platform {

std::unique_ptr<ShareService> ShareService::forDevice(const DeviceProfile& device, Stage& stage) {
  if (device.manufacturer.find("iOS") != std::string::npos)
    return std::make_unique<ScriptedShare>(stage);
  return std::make_unique<DesktopShare>();
}

}  // namespace platform
