#pragma once

#include <functional>
#include <string>

namespace platform {

// Opens a web address in the desktop's browser. Only http and https addresses
// are passed on; the browser is started without a shell and without waiting
// for it. Every failure is logged and otherwise ignored.
class BrowserOpener {
 public:
  // Starts the launcher for an acceptable address. Returns whether it was
  // started; callers in the game ignore the result.
  static bool open(const std::string& url);

  // Whether `url` is an http:// or https:// address (scheme in any case) with
  // something after the scheme and no control characters.
  static bool isOpenable(const std::string& url);

  // Replaces the launcher (the default starts xdg-open); tests use it so no
  // browser opens. An empty function restores the default.
  using Launcher = std::function<bool(const std::string& url)>;
  static void setLauncher(Launcher launcher);
};

}  // namespace platform
