#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/net/Url.h"

namespace platform {

// The hosts the game may reach: the promotion server and the advert host.
// An address passes only when it parses as http or https and its parsed host
// equals one of them (a host given with a port must match that port too);
// a host that merely contains an allowed name is refused.
class HostPolicy {
 public:
  HostPolicy() = default;
  explicit HostPolicy(std::vector<std::string> hosts);

  void add(const std::string& host);
  // The address in canonical form when it may be asked for.
  std::optional<Url> check(const std::string& address) const;
  bool allows(const std::string& address) const { return check(address).has_value(); }

 private:
  struct Entry {
    std::string host;
    int port = 0;  // 0: any port
  };
  std::vector<Entry> entries_;
};

}  // namespace platform
