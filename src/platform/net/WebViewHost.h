#pragma once

#include <memory>

#include "platform/net/WebView.h"

namespace platform {

// Makes the web views of a run, draws them above the display tree and gives
// them the touches that land inside them.
class WebViewHost {
 public:
  virtual ~WebViewHost() = default;
  // A new, empty, hidden view; it lives as long as the caller keeps it.
  virtual std::unique_ptr<WebView> create() = 0;
  // Delivers the views' queued notices; called between ticks after the HTTP
  // client's poll().
  virtual void pump() = 0;
  // No view has a notice waiting or a page being laid out.
  virtual bool idle() const = 0;
  // Sleeps until a page being laid out has moved on, at most `ms`.
  virtual void wait(int ms) = 0;
};

}  // namespace platform
