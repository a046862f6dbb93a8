#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct DeviceProfile;
class Stage;

// Remote notifications as the game uses them: it asks once to be subscribed,
// and the platform answers later with the device's token (which the game
// hands to its push server), with notifications that arrive while the game
// runs and with notices of its own status. Notices come between ticks, never
// from inside a call to the service.
class PushService {
 public:
  // How a notification may show itself.
  enum class Style { kAlert, kBadge, kSound };

  // What a subscription asks for; the defaults are the platform's.
  struct Options {
    std::vector<Style> styles = {Style::kAlert, Style::kBadge, Style::kSound};
  };

  struct Notification {
    std::string type;
    std::map<std::string, std::string> data;
  };

  struct Status {
    std::string level;  // "status" or "error"
    std::string code;
  };

  virtual ~PushService() = default;

  // The styles the platform can show; none when it has no remote
  // notifications at all.
  virtual std::vector<Style> supportedStyles() const = 0;
  // Asks for a subscription; the token comes later through onToken, a
  // refusal through onStatus.
  virtual void subscribe(const Options& options) = 0;

  std::function<void(const std::string& token)> onToken;
  std::function<void(const Notification&)> onNotification;
  std::function<void(const Status&)> onStatus;

  // The service a device profile has here: a desktop has none; a phone
  // profile that stands in for iOS gets the scripted stand-in, which hands
  // over a token as a phone would.
  static std::unique_ptr<PushService> forDevice(const DeviceProfile& device, Stage& stage);
};

}  // namespace platform
