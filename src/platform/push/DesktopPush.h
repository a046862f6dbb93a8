#pragma once

#include "platform/push/PushService.h"

namespace platform {

// A desktop has no push service: it supports no style, and a subscription
// only leaves a line in the log.
class DesktopPush : public PushService {
 public:
  std::vector<Style> supportedStyles() const override { return {}; }
  void subscribe(const Options& options) override;
};

}  // namespace platform
