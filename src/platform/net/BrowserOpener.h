#pragma once

#include <functional>
#include <string>
#include <utility>

namespace platform {

// Opens a web address in the desktop's browser. Only http and https addresses
// are passed on; the browser is started without a shell and without waiting
// for it. Every failure is logged and otherwise ignored.
class BrowserOpener {
 public:
  // What starts the browser for an address that passed the checks; returns
  // whether it started. Tests give their own so that no browser opens.
  using Launcher = std::function<bool(const std::string& url)>;

  // An empty launcher starts xdg-open.
  explicit BrowserOpener(Launcher launcher = {}) : launcher_(std::move(launcher)) {}

  // Starts the launcher for an acceptable address. Returns whether it was
  // started; callers in the game ignore the result.
  bool open(const std::string& url) const;

  // Whether `url` is an http:// or https:// address (scheme in any case) with
  // something after the scheme and no control characters.
  static bool isOpenable(const std::string& url);

 private:
  Launcher launcher_;
};

}  // namespace platform
