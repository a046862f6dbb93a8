/*
 * Answers a subscription with a log line and fires no callback.
 */
#include "platform/push/DesktopPush.h"

#include "platform/log/Log.h"

namespace platform {

void DesktopPush::subscribe(const Options&) {
  logInfo("push: remote notifications are not supported on this system");
}

}  // namespace platform
