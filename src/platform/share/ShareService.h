#pragma once

#include <functional>
#include <memory>

#include "platform/share/ShareSheet.h"

namespace platform {

struct DeviceProfile;
class Stage;

// The device's native share sheets. A sheet is made for one service with a
// completion that is told, between ticks and only while the sheet is held,
// whether the player went through with the share.
class ShareService {
 public:
  // The services a sheet can share to.
  enum class Target { kTwitter };
  using Completion = std::function<void(bool shared)>;

  virtual ~ShareService() = default;

  // Whether the device offers a share sheet for the service at all.
  virtual bool available(Target target) const = 0;
  // A new, empty sheet; null when the platform cannot make one.
  virtual std::unique_ptr<ShareSheet> createSheet(Target target, Completion onComplete) = 0;

  // The service a device profile has here: a desktop has no share sheet; a
  // phone profile that stands in for iOS gets the scripted stand-in, which
  // writes what each sheet shared to the log.
  static std::unique_ptr<ShareService> forDevice(const DeviceProfile& device, Stage& stage);
};

}  // namespace platform
