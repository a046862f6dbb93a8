/*
 * Callers get null from every request, so they must check before filling.
 */
#include "platform/share/DesktopShare.h"

#include "platform/log/Log.h"

namespace platform {

std::unique_ptr<ShareSheet> DesktopShare::createSheet(Target, Completion) {
  logInfo("share: no share sheet on this system");
  return nullptr;
}

}  // namespace platform
