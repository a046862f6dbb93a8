#pragma once

#include "platform/share/ShareService.h"

namespace platform {

// A desktop has no share sheet: none is offered, and asking for one anyway
// only leaves a line in the log.
class DesktopShare : public ShareService {
 public:
  bool available(Target) const override { return false; }
  std::unique_ptr<ShareSheet> createSheet(Target target, Completion onComplete) override;
};

}  // namespace platform
