#include "platform/net/HostPolicy.h"

#include <cctype>

namespace platform {

HostPolicy::HostPolicy(std::vector<std::string> hosts) {
  for (const std::string& h : hosts) add(h);
}

void HostPolicy::add(const std::string& host) {
  // Parsed the way an address is, so "Host:80" and "host" mean what they say.
  const auto url = Url::parse("http://" + host + "/");
  if (!url) return;
  const bool hasPort = host.find(':') != std::string::npos;
  entries_.push_back({url->host, hasPort ? url->port : 0});
}

std::optional<Url> HostPolicy::check(const std::string& address) const {
  auto url = Url::parse(address);
  if (!url) return std::nullopt;
  for (const Entry& e : entries_) {
    if (e.host == url->host && (e.port == 0 || e.port == url->port)) return url;
  }
  return std::nullopt;
}

}  // namespace platform
