/*
 * Chooses the push service for a device: "iOS" anywhere in the manufacturer text, matched
 * case-sensitively, selects the scripted one.
 */
#include "platform/push/PushService.h"

#include "platform/device/DeviceProfile.h"
#include "platform/push/DesktopPush.h"
#include "platform/push/ScriptedPush.h"

namespace platform {

std::unique_ptr<PushService> PushService::forDevice(const DeviceProfile& device, Stage& stage) {
  if (device.manufacturer.find("iOS") != std::string::npos)
    return std::make_unique<ScriptedPush>(stage);
  return std::make_unique<DesktopPush>();
}

}  // namespace platform
